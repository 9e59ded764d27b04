// Work run on all cores: every part runs once, on the threads that could be started, and
// a part's failure comes back to the caller.
#include "TestEnvironment.h"

#include "entry/logic/ReadWork.h"

#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

using namespace qv;

namespace {

// Starts real threads until limit are running for it, then fails as the system does
// when it allows no more (a low RLIMIT_NPROC).
class LimitedThreads
{
public:
    explicit LimitedThreads(int limit) : m_limit(limit) {}

    ThreadStarter starter()
    {
        return [this](std::function<void()> f) {
            if (m_started >= m_limit)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                        "no more threads");
            ++m_started;
            std::thread t(std::move(f));
            const std::lock_guard lock(m_mutex);
            m_ids.insert(t.get_id());
            return t;
        };
    }
    // The threads started, and the caller's.
    std::set<std::thread::id> ids() const
    {
        const std::lock_guard lock(m_mutex);
        std::set<std::thread::id> all = m_ids;
        all.insert(std::this_thread::get_id());
        return all;
    }

private:
    const int m_limit;
    int m_started = 0;
    mutable std::mutex m_mutex;
    std::set<std::thread::id> m_ids;
};

} // namespace

class TestReadWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsRunOnTheThreadsThatCouldBeStarted_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("threads");
        QTest::newRow("no thread: all on the caller") << 8 << 0;
        QTest::newRow("two of seven") << 8 << 2;
        QTest::newRow("every one") << 8 << 7;
        QTest::newRow("one part") << 1 << 0;
        QTest::newRow("no parts") << 0 << 4;
    }

    void partsRunOnTheThreadsThatCouldBeStarted()
    {
        QFETCH(int, parts);
        QFETCH(int, threads);
        LimitedThreads limited(threads);
        std::mutex mutex;
        std::vector<int> runs(size_t(parts), 0);
        std::set<std::thread::id> ranOn;
        inParallel(
            parts,
            [&](int p) {
                const std::lock_guard lock(mutex);
                ++runs[size_t(p)];
                ranOn.insert(std::this_thread::get_id());
            },
            limited.starter());
        QCOMPARE(runs, std::vector<int>(size_t(parts), 1));
        const std::set<std::thread::id> started = limited.ids();
        for (const std::thread::id id : ranOn)
            QVERIFY(started.count(id) == 1);
    }

    void failureComesBackOnceAllAreDone()
    {
        // A part that fails, threads or none: the other parts still run, and the first
        // failure is thrown to the caller.
        for (const int threads : {0, 3}) {
            LimitedThreads limited(threads);
            std::atomic<int> done{0};
            try {
                inParallel(
                    6,
                    [&](int p) {
                        if (p == 2)
                            throw std::runtime_error("part 2");
                        ++done;
                    },
                    limited.starter());
                QFAIL("no exception came back");
            } catch (const std::runtime_error &e) {
                QCOMPARE(QByteArray(e.what()), QByteArray("part 2"));
            }
            QCOMPARE(done.load(), 5);
        }
    }
};

QV_LOGIC_TEST_MAIN(TestReadWork)
#include "tst_readwork.moc"
