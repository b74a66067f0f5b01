#include "services/preferencias.h"

namespace tanif {

Preferencias preferencias;

}  // namespace tanif
