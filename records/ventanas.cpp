// Until the record windows exist, opening one does nothing.
#include "records/cargua.h"
#include "records/estadis.h"
#include "records/historic.h"

namespace tanif {

void AbreHistoric() {}
void AbreEstadis() {}
void AbreCargua() {}

}  // namespace tanif
