// Until the record windows exist, opening one does nothing.
#include "records/estadis.h"
#include "records/historic.h"

namespace tanif {

void AbreHistoric() {}
void AbreEstadis() {}

}  // namespace tanif
