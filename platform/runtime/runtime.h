// Everything of the runtime layer in one include.
#pragma once

#include "runtime/clock.h"
#include "runtime/convert.h"
#include "runtime/files.h"
#include "runtime/format.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "runtime/text1252.h"
