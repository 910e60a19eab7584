#pragma once
// Fonts, images and painting need a GUI application: one lives for the rest of the test
// program, on the offscreen platform.
#include <QGuiApplication>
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
}

} // namespace corvalis::test
