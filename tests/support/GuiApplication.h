#pragma once
// Fonts, images and painting need a GUI application: one lives for the rest of the test
// program, on the offscreen platform.
#include <QGuiApplication>
#include <QThreadPool>
#include <string>

namespace corvalis::test {

inline void ensureGuiApplication(const char* program)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static std::string name;
    name = program;
    static char* argv[] = {name.data(), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
    // Qt paints and converts large images on its pool's threads. The application is never
    // torn down, so an idle pool thread would end on its own timer, and one ending while
    // the leak check stops every thread at exit brings that check down.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

} // namespace corvalis::test
