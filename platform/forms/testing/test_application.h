// The one QApplication of a test executable whose windows or fonts need
// one: made on first use, kept until the process ends.
#pragma once

#include <QApplication>

namespace forms::testing {

inline QApplication& testApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "tanif33-tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

}  // namespace forms::testing
