/*
 * Offers a newer version in two steps. UpdateButton follows the outcome of the update check and
 * shows itself only when that names a version; a click reads the outcome and the installer's
 * address again and opens UpdateDialog. The dialog copies what it needs, so it does not depend on
 * the button that opened it.
 */
#include "ui/shell/update_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/build_settings.h"
#include "ui/update/update_checker.h"
#include "ui/update/url_opener.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

const QColor kUpdateAccent(0xFF, 0x98, 0x00);
// Wide enough for the message in three or four lines in every language.
constexpr int kDialogWidth = 420;

}  // namespace

UpdateButton::UpdateButton(const AppContext& context, QWidget* parent)
    : QPushButton(context.text("Update"), parent), context_(context) {
    setObjectName(QStringLiteral("updateButton"));
    // The widget's own sheet outranks the window's QPushButton colour; name() makes the rule
    // "color: #ff9800;".
    setStyleSheet(QStringLiteral("color: %1;").arg(kUpdateAccent.name()));
    hide();
    connect(this, &QPushButton::clicked, this, &UpdateButton::offerUpdate);
    if (context.updates == nullptr) return;
    // Every rebuild asks again; the checker keeps it to one request per run.
    UpdateOutcome* outcome = context.updates->check();
    // Connects for an answer still to come, then reads the state for one already there: after a
    // rebuild the check may have finished, with its signal already sent.
    connect(outcome, &UpdateOutcome::finished, this,
            [this, outcome] { setVisible(outcome->newerVersion().has_value()); });
    setVisible(outcome->newerVersion().has_value());
}

void UpdateButton::offerUpdate() {
    if (context_.updates == nullptr) return;
    const auto version = context_.updates->check()->newerVersion();
    const auto installer = installerUrl(context_.updates->source());
    // Either can be missing, and without both there is nothing to offer.
    if (!version || !installer) return;
    // Parented to the window, which outlives the rebuilds that may delete this button.
    (new UpdateDialog(context_, *version, *installer, context_.window))->open();
}

UpdateDialog::UpdateDialog(const AppContext& context, const QString& newVersion, QUrl installer,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("updateDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(context.text("Update available"));
    setProperty("role", QStringLiteral("window"));
    setAttribute(Qt::WA_StyledBackground);

    // Reads back the title set above, so setWindowTitle() must come first.
    auto* title = makeLabel(windowTitle(), {TextStyle::titleMedium, 700});
    title->setObjectName(QStringLiteral("updateTitle"));
    // Named placeholders let a translation put the two versions in any order.
    auto* message = makeLabel(
        context.language.translate(
            QStringLiteral("Version {v} is ready; you have {cur}. It downloads and installs over "
                           "this installation and keeps your data."),
            {{QStringLiteral("v"), newVersion}, {QStringLiteral("cur"), plainText(kVersion)}}),
        {});
    message->setObjectName(QStringLiteral("updateMessage"));

    auto* later = new QPushButton(context.text("Later"));
    later->setObjectName(QStringLiteral("laterButton"));
    auto* download = new QPushButton(context.text("Download update"));
    download->setObjectName(QStringLiteral("downloadButton"));
    download->setProperty("role", QStringLiteral("filled"));
    download->setDefault(true);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    UrlOpener* urls = context.urls;
    // The slot keeps its own copy of the address, as the constructor's parameter is gone by the
    // time of the click. accept() closes the dialog, but Qt defers the deletion to the event loop,
    // so the captures still hold for the next line.
    connect(download, &QPushButton::clicked, this, [this, urls, installer = std::move(installer)] {
        accept();
        urls->open(installer);
    });

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(later);
    actions->addWidget(download);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(actions);
    setFixedWidth(kDialogWidth);
}

}  // namespace tessaline
