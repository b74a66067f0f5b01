#include "personalize/personal.h"

namespace tanif {

void AbrePersonal() {}

}  // namespace tanif
