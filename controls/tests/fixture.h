// A host window for the control tests: instances created through the build
// tree's registry, and mouse events sent as a window system would.
#pragma once

#include <gtest/gtest.h>
#include "platform/forms/testing/test_application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "platform/activex/host.h"

namespace ocxtest {

inline QApplication& app() { return forms::testing::testApplication(); }

class Hosted : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app(); }
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(700, 500);
        window->show();
    }

    std::unique_ptr<activex::HostedControl> make(const std::string& progId, activex::PropertyBag* bag = nullptr) {
        std::string error;
        auto control = host.create(progId, window.get(), bag, &error);
        EXPECT_TRUE(control) << error;
        return control;
    }

    activex::ControlHost host{TANIF33_CONTROLS_REGISTRY};
    std::unique_ptr<QWidget> window;
};

// stamp: the window system's time stamp of the event (ms).
inline void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                  ulong stamp = 0) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    e.setTimestamp(stamp);
    QCoreApplication::sendEvent(w, &e);
}
inline void press(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton, ulong stamp = 0) {
    mouse(w, QEvent::MouseButtonPress, at, b, b, stamp);
}
inline void release(QWidget* w, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
inline void moveTo(QWidget* w, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
    mouse(w, QEvent::MouseMove, at, Qt::NoButton, held);
}
// A release that waits in the queue: a control that lets events run sees it then.
inline void postRelease(QWidget* w, QPointF at, ulong stamp = 0) {
    auto* e = new QMouseEvent(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
    e->setTimestamp(stamp);
    QCoreApplication::postEvent(w, e);
}

inline int i2(const activex::Variant& v) { return v.toInt16().value_or(-9999); }
inline std::string text(const activex::Variant& v) { return v.toText().value_or("<none>"); }

}  // namespace ocxtest
