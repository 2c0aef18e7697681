#include "ui/shell/update_button.h"

#include <QDesktopServices>
#include <QMessageBox>

#include "core/build_settings.h"
#include "ui/update/update_checker.h"

namespace tessaline {
namespace {

const QColor kUpdateAccent(0xFF, 0x98, 0x00);

}  // namespace

UpdateButton::UpdateButton(const AppContext& context, QWidget* parent)
    : QPushButton(context.text("Update"), parent), context_(context) {
    setObjectName(QStringLiteral("updateButton"));
    setStyleSheet(QStringLiteral("color: %1;").arg(kUpdateAccent.name()));
    hide();
    connect(this, &QPushButton::clicked, this, &UpdateButton::offerUpdate);
    if (context.updates == nullptr) return;
    // Every rebuild asks again; the checker keeps it to one request per run.
    UpdateOutcome* outcome = context.updates->check();
    connect(outcome, &UpdateOutcome::finished, this,
            [this, outcome] { setVisible(outcome->newerVersion().has_value()); });
    setVisible(outcome->newerVersion().has_value());
}

void UpdateButton::offerUpdate() {
    if (context_.updates == nullptr) return;
    const auto version = context_.updates->check()->newerVersion();
    const auto installer = installerUrl(context_.updates->source());
    if (!version || !installer) return;
    QMessageBox dialog(context_.window);
    dialog.setWindowTitle(context_.text("Update available"));
    dialog.setText(context_.language.translate(
        QStringLiteral("Version {v} is ready; you have {cur}. It downloads and installs over "
                       "this installation and keeps your data."),
        {{QStringLiteral("v"), *version}, {QStringLiteral("cur"), plainText(kVersion)}}));
    dialog.addButton(context_.text("Later"), QMessageBox::RejectRole);
    QPushButton* download =
        dialog.addButton(context_.text("Download update"), QMessageBox::AcceptRole);
    dialog.exec();
    if (dialog.clickedButton() == download) QDesktopServices::openUrl(*installer);
}

}  // namespace tessaline
