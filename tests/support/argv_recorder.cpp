// Stands in for an application that a test starts: writes the path it was started by and
// its arguments, one a line, to the file named by QV_TEST_STARTED. The file appears
// whole (written beside it, then renamed) so a test can wait for it.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    const char *target = std::getenv("QV_TEST_STARTED");
    if (!target)
        return 2;
    const std::string part = std::string(target) + ".part";
    std::FILE *f = std::fopen(part.c_str(), "w");
    if (!f)
        return 1;
    for (int i = 0; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    if (std::fclose(f) != 0)
        return 1;
    return std::rename(part.c_str(), target) == 0 ? 0 : 1;
}
