// Until the archive window exists, opening it does nothing.
#include "records/cargua.h"

namespace tanif {

void AbreCargua() {}

}  // namespace tanif
