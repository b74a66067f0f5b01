#!/usr/bin/env python3
"""Every help topic the program can open has a page of the manual with real text.

The topics are read from the sources each time the test runs, so a new topic
without a page fails here. A topic reaches the help in a few ways, all found
by syntax:

  * an argument of a function whose parameter is named as a help topic
    (`MuestraMensaje(..., int Ayuda)`, `Avisa(..., int ayuda)`,
    `showHelpTopic(int topic)`, a window's `disponer(..., int ayuda, ...)`,
    a control's `ControlOcx(..., int ayuda)`), of `setHelpContextId` (its last
    argument) and of `setProperty("HelpContextID", ...)`;
  * a number given to a name that says it is a topic (`kAyuda = 2161`,
    `.help = 2300`, `kAyudaBoton[13] = {...}`, `kTemaCerrar = 2128`);
  * a column of a table whose member is named as a topic (the hints'
    `tema`, the archive buttons' `ayuda`).

An argument at a topic position that is neither a number nor a name of that
kind cannot be followed, and fails the test: teach it here rather than let a
topic slip by unchecked.

A page has real text when it has a title, a heading, at least
MIN_PALABRAS words besides the link back to the index, no placeholder
wording, and all its links lead to pages that exist.
"""

import argparse
import html.parser
import pathlib
import re
import sys

CARPETAS = ["app", "controls", "engine", "personalize", "platform", "records", "services", "shell", "table", "tools"]
EXCLUIDAS = {"tests", "fuzz", "e2e", "bench"}
MIN_PALABRAS = 20
MARCAS_PROVISIONALES = ["todavía no hay texto", "en preparación", "placeholder", "lorem ipsum", "todo:"]

PALABRAS_TEMA = {"ayuda", "help", "tema", "topic"}
# "Ayuda" also names the help button; its place and size are not topics.
PALABRAS_LUGAR = {"x", "y", "ancho", "alto", "left", "top", "width", "height", "pos", "fila", "columna"}


def es_nombre_de_tema(nombre):
    """`kAyudaBoton`, `TemaSugerencia`, `HelpContextID`, `ayuda`, `help`... but not `kAyudaX`."""
    partes = [p.lower() for p in re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])", nombre)]
    return any(p in PALABRAS_TEMA for p in partes) and not any(p in PALABRAS_LUGAR for p in partes)


def limpia(texto):
    """Removes comments and empties string literals, keeping line numbers."""
    salida, i, n = [], 0, len(texto)
    while i < n:
        c = texto[i]
        if texto.startswith("//", i):
            fin = texto.find("\n", i)
            i = n if fin < 0 else fin
        elif texto.startswith("/*", i):
            fin = texto.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            salida.append("\n" * texto.count("\n", i, fin))
            i = fin
        elif c == '"' or (c == "'" and not (i > 0 and texto[i - 1].isalnum())):
            j = i + 1
            contenido = []
            while j < n and texto[j] != c:
                if texto[j] == "\\":
                    contenido.append(texto[j : j + 2])
                    j += 2
                    continue
                contenido.append(texto[j])
                j += 1
            literal = "".join(contenido)
            # The one string the scanner needs to read back.
            salida.append('"HelpContextID"' if literal == "HelpContextID" and c == '"' else c + c)
            salida.append("\n" * literal.count("\n"))
            i = j + 1
        else:
            salida.append(c)
            i += 1
    return "".join(salida)


def cierre(texto, inicio, abre="(", cierra=")"):
    """Index of the bracket closing the one at `inicio`."""
    nivel = 0
    for i in range(inicio, len(texto)):
        if texto[i] == abre:
            nivel += 1
        elif texto[i] == cierra:
            nivel -= 1
            if nivel == 0:
                return i
    return -1


def divide(lista, angulos=False):
    """Splits at the commas outside brackets (and outside <> when asked)."""
    partes, nivel, actual = [], 0, []
    abren, cierran = ("([{<", ")]}>") if angulos else ("([{", ")]}")
    for c in lista:
        if c in abren:
            nivel += 1
        elif c in cierran:
            nivel -= 1
        if c == "," and nivel == 0:
            partes.append("".join(actual).strip())
            actual = []
        else:
            actual.append(c)
    if "".join(actual).strip():
        partes.append("".join(actual).strip())
    return partes


class Fuente:
    def __init__(self, ruta, raiz):
        self.ruta = ruta.relative_to(raiz)
        self.texto = limpia(ruta.read_text(encoding="utf-8"))

    def linea(self, pos):
        return self.texto.count("\n", 0, pos) + 1


def fuentes(raiz):
    for carpeta in CARPETAS:
        for ruta in sorted((raiz / carpeta).rglob("*")):
            if ruta.suffix in (".cpp", ".h") and not EXCLUIDAS & set(ruta.relative_to(raiz).parts):
                yield Fuente(ruta, raiz)


PARAM_TEMA = re.compile(r"^(?:const\s+)?(?:std::optional<int>|int)\s+(\w+)(?:\s*=.*)?$", re.S)
PALABRAS_CLAVE = {"if", "while", "for", "switch", "return", "catch", "sizeof", "decltype", "alignof", "void"}
LLAMADA = re.compile(r"\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(")
NUMERO = re.compile(r"^-?\d+$")
DECLARACION = re.compile(r"^(?:const\s+)?[\w:<>]+\s*[&*]+\s*\w+(?:\s*=.*)?$|^(?:const\s+)?[\w:<>]+\s+\w+(?:\s*=.*)?$", re.S)


def funciones_con_tema(fuentes_):
    """{name: position} of the functions (and, file by file, the lambdas) that take a topic."""
    globales, locales = {}, {}
    for f in fuentes_:
        for m in LLAMADA.finditer(f.texto):
            if m.group(1) in PALABRAS_CLAVE:
                continue
            abre = f.texto.index("(", m.end() - 1)
            fin = cierre(f.texto, abre)
            if fin < 0:
                continue
            for k, p in enumerate(divide(f.texto[abre + 1 : fin], angulos=True)):
                d = PARAM_TEMA.match(p)
                if d and es_nombre_de_tema(d.group(1)):
                    es_lambda = "[" in m.group(0)
                    (locales.setdefault(f.ruta, {}) if es_lambda else globales)[m.group(1)] = k
    return globales, locales


class Hallazgos:
    def __init__(self):
        self.temas = {}  # topic -> first place seen
        self.dudas = []

    def tema(self, numero, f, pos):
        # 0 is "no topic"; the contents page goes by its own name.
        if numero > 0:
            self.temas.setdefault(numero, f"{f.ruta}:{f.linea(pos)}")

    def argumento(self, expr, f, pos):
        """A topic argument: a number, or a name (or getter) that carries a topic."""
        expr = expr.strip()
        if NUMERO.match(expr):
            self.tema(int(expr), f, pos)
            return
        if PARAM_TEMA.match(expr) or DECLARACION.match(expr):  # a declaration, not a call
            return
        nombres = re.findall(r"[A-Za-z_]\w*", re.sub(r"\[[^\]]*\]", "", expr))
        if not (nombres and es_nombre_de_tema(nombres[-1]) and re.match(r"^[\w.\->:\[\]\s]+(\(\))?$", expr)):
            self.dudas.append(f"{f.ruta}:{f.linea(pos)}: cannot tell the help topic of '{expr}'")


def llamadas(f, nombre):
    for m in re.finditer(r"\b" + re.escape(nombre) + r"\s*\(", f.texto):
        abre = m.end() - 1
        fin = cierre(f.texto, abre)
        if fin > 0:
            yield m.start(), divide(f.texto[abre + 1 : fin])


def temas_del_codigo(raiz):
    todas = list(fuentes(raiz))
    globales, locales = funciones_con_tema(todas)
    h = Hallazgos()
    for f in todas:
        # Arguments at a topic position.
        sumideros = dict(globales)
        sumideros.update(locales.get(f.ruta, {}))
        for nombre, k in sumideros.items():
            for pos, args in llamadas(f, nombre):
                if k < len(args):
                    h.argumento(args[k], f, pos)
        for pos, args in llamadas(f, "setHelpContextId"):
            if args:
                h.argumento(args[-1], f, pos)
        for pos, args in llamadas(f, "setProperty"):
            if len(args) == 2 and args[0] == '"HelpContextID"':
                h.argumento(args[1], f, pos)
        # Numbers given to a topic's name (not an enumerator such as the
        # panel's button `Ayuda = 6`).
        enums = [(m.end(), cierre(f.texto, m.end() - 1, "{", "}")) for m in re.finditer(r"\benum\b[^{;]*\{", f.texto)]
        for m in re.finditer(r"(\w+)\s*(?:\[[^\]]*\])?\s*=\s*(\{[^{}]*\}|-?\d+\b)", f.texto):
            if es_nombre_de_tema(m.group(1)) and not any(a <= m.start() < b for a, b in enums):
                for n in re.findall(r"-?\d+", m.group(2)):
                    h.tema(int(n), f, m.start())
        # Columns of tables whose member is a topic.
        for m in re.finditer(r"\bstruct\s*(\w*)\s*\{", f.texto):
            fin = cierre(f.texto, m.end() - 1, "{", "}")
            miembros = []
            for decl in f.texto[m.end() : fin].split(";"):
                decl = re.sub(r"=[^,]*", "", decl).strip()
                if decl and "(" not in decl:
                    tipo_y_nombres = divide(decl)
                    miembros.append(tipo_y_nombres[0].split()[-1])
                    miembros.extend(n.split()[-1] for n in tipo_y_nombres[1:])
            columnas = [k for k, n in enumerate(miembros) if es_nombre_de_tema(n)]
            if not columnas:
                continue
            if m.group(1):
                tablas = re.finditer(r"\b" + m.group(1) + r"\s+\w+\s*\[[^\]]*\]\s*=\s*\{", f.texto)
            else:
                # An unnamed struct: the table is declared right after it.
                t = re.compile(r"\s*\w+\s*\[[^\]]*\]\s*=\s*\{").match(f.texto, fin + 1)
                tablas = [t] if t else []
            for t in tablas:
                abre = t.end() - 1
                for fila in re.finditer(r"\{", f.texto[abre + 1 : cierre(f.texto, abre, "{", "}")]):
                    inicio = abre + 1 + fila.start()
                    celdas = divide(f.texto[inicio + 1 : cierre(f.texto, inicio, "{", "}")])
                    for k in columnas:
                        if k < len(celdas) and NUMERO.match(celdas[k]):
                            h.tema(int(celdas[k]), f, inicio)
    return h


class Pagina(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.titulo, self.encabezado, self.cuerpo, self.enlaces = "", "", [], []
        self._pila = []
        self._enlace = None

    def handle_starttag(self, tag, attrs):
        self._pila.append(tag)
        if tag == "a":
            self._enlace = dict(attrs).get("href", "")
            self.enlaces.append(self._enlace)

    def handle_endtag(self, tag):
        if tag in self._pila:
            while self._pila.pop() != tag:
                pass
        if tag == "a":
            self._enlace = None

    def handle_data(self, data):
        if "title" in self._pila:
            self.titulo += data
        elif any(t in self._pila for t in ("h1", "h2", "h3")):
            self.encabezado += data
        elif "body" in self._pila and self._enlace != "index.html":
            self.cuerpo.append(data)


def revisa_pagina(ruta):
    """The faults of one page, empty when it has real text."""
    if not ruta.is_file():
        return ["no page"]
    texto = ruta.read_text(encoding="utf-8")
    p = Pagina()
    p.feed(texto)
    faltas = []
    if not p.titulo.strip():
        faltas.append("no title")
    if not p.encabezado.strip():
        faltas.append("no heading")
    palabras = re.findall(r"\w+", " ".join(p.cuerpo))
    if len(palabras) < MIN_PALABRAS:
        faltas.append(f"only {len(palabras)} words of text")
    for marca in MARCAS_PROVISIONALES:
        if marca in texto.lower():
            faltas.append(f"placeholder wording '{marca}'")
    for enlace in p.enlaces:
        destino = enlace.split("#")[0]
        if destino and "://" not in destino and not (ruta.parent / destino).is_file():
            faltas.append(f"link to missing page {enlace}")
    return faltas


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", default=str(pathlib.Path(__file__).resolve().parents[2]))
    ap.add_argument("--list", action="store_true", help="print the topics found and where")
    args = ap.parse_args()
    raiz = pathlib.Path(args.source)
    ayuda = raiz / "resources" / "help"

    h = temas_del_codigo(raiz)
    if args.list:
        for t in sorted(h.temas):
            print(t, h.temas[t])
    fallos = list(h.dudas)
    # The scanner itself must still see the program's topics; an empty or
    # tiny list means the code moved away from the forms it knows.
    if len(h.temas) < 20:
        fallos.append(f"only {len(h.temas)} help topics found in the sources")
    for t in sorted(h.temas):
        for falta in revisa_pagina(ayuda / f"{t}.html"):
            fallos.append(f"topic {t} (used at {h.temas[t]}): {falta}")
    for ruta in sorted(ayuda.glob("*.html")):
        if ruta.stem.isdigit() and int(ruta.stem) not in h.temas:
            # Pages reached only through links are still part of the manual.
            for falta in revisa_pagina(ruta):
                fallos.append(f"page {ruta.name}: {falta}")
    for falta in revisa_pagina(ayuda / "index.html"):
        if not falta.startswith("only"):
            fallos.append(f"index.html: {falta}")
    for f in fallos:
        print(f, file=sys.stderr)
    print(f"{len(h.temas)} help topics used in the code, {len(fallos)} faults")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
