// Test support: a fresh game state and an off-screen main window per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/estado.h"
#include "engine/tablas.h"
#include "services/mesa.h"

namespace tanif::prueba {

class ConMesa : public ::testing::Test {
protected:
    ConMesa() {
        ReiniciaEstado();
        setMesa(&mesa_);
    }
    ~ConMesa() override { setMesa(nullptr); }
    MesaFueraDePantalla mesa_;
};

}  // namespace tanif::prueba
