/*
 * Here GuardaHistorico writes nothing and always answers false, as for an unwritten record.
 */
#include "records/historico.h"

namespace tanif {

bool GuardaHistorico() { return false; }

}  // namespace tanif
