// Where the maker of the program can be reached: the web page, the mail address and the
// donation page that the about window offers, and the notice it shows. Kept together so
// that they change in one place.
#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace qv::maker {

inline constexpr char kProductName[] = "Quorvelant";
inline constexpr char kWebPage[] = "https://quorvelant.example.org/";
inline constexpr char kMailAddress[] = "quorvelant@example.org";
inline constexpr char kDonationHost[] = "quorvelant.example.org";
inline constexpr char kNotice[] = "\u00a9 2026 the Quorvelant team";

// The donation page: https://<host>/paypal.php?app=<product name>.
inline QUrl donationPage()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(kDonationHost));
    url.setPath(QStringLiteral("/paypal.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), QString::fromLatin1(kProductName));
    url.setQuery(query);
    return url;
}

} // namespace qv::maker
