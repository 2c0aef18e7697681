// The real application library run by the engine in this process, as tessaline_app runs it:
// its window fills the engine's view, its first frame is drawn and leaves every widget able
// to paint, the language it remembers comes through the secure storage plug-in, and stopping
// the engine deletes it all.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <string>

#include "engine/engine_api.h"
#include "engine/plugin_api.h"
#include "ui/languages/settings_store.h"

namespace tessaline {
namespace {

void noteFrame(void* drawn) { *static_cast<bool*>(drawn) = true; }

TEST(ApplicationLibrary, RunsInTheEngineWithTheLanguageKeptByTheStoragePlugin) {
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganization,
              kSettingsApplication)
        .setValue("qx.lang.v1", "ar");

    const std::wstring library = QString(APP_LIBRARY_PATH).toStdWString();
    EngineSettings settings{};
    settings.applicationLibraryPath = library.c_str();
    EngineRef engine = engineCreate(&settings);
    ASSERT_NE(engine, nullptr);
    EngineViewControllerRef controller = engineCreateViewController(1280, 720, engine);
    ASSERT_NE(controller, nullptr);
    registerSecureStoragePlugin(enginePluginRegistrar(engine, SECURE_STORAGE_PLUGIN_NAME));
    registerUrlOpenerPlugin(enginePluginRegistrar(engine, URL_OPENER_PLUGIN_NAME));
    bool drawn = false;
    engineSetNextFrameCallback(engine, noteFrame, &drawn);
    engineForceRedraw(controller);
    ASSERT_TRUE(QTest::qWaitFor([&drawn] { return drawn; }, 10'000));

    QPointer<QWidget> view =
        static_cast<QWidget*>(engineWindowOfView(engineViewOfController(controller)));
    ASSERT_NE(view, nullptr);
    QPointer<QWidget> window = view->findChild<QWidget*>("mainView");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), view->size());
    // The wide layout's header and results panel are made while the first frame is laid out.
    for (const QWidget* widget : view->findChildren<QWidget*>()) {
        EXPECT_TRUE(widget->updatesEnabled()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    engineDestroyViewController(controller);
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace tessaline
