/*
 * Opens an address with the desktop's default handler; failure is not reported.
 */
#include <QDesktopServices>

#include "ui/update/url_opener.h"

namespace tessaline {

void DesktopUrlOpener::open(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace tessaline
