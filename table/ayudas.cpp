#include "table/ayudas.h"

namespace tanif {

void TutorIndicando() {}
void MostrarPiezasBienoMal() {}
void ResuelvePuzzle() {}

}  // namespace tanif
