// Everything of the runtime layer in one include.
#pragma once

#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"
#include "platform/runtime/text1252.h"
