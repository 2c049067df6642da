"""Checks that includes go only downward through the layers, that only host/ includes
POSIX, terminal or window headers, that each host layer is one namespace, and that nothing
but host/dos ends the process itself (exit, _exit, abort): a program ends through the run
time's exit sequence.

Layers, lowest first: host/dos, host/terminal, host/bios, host/graph, shared, then the
programs (display, editor, installer, setup), which never include one another. A file may include
its own layer and the ones below. testing/, tools/ and fonts/ stand outside the layers: the
test helpers and the build-only code, which only tests include. Tests may also include
POSIX headers. fuzz/ stands outside too, but its targets and their replay driver are
standard C++ over the layers: no POSIX header. The build says the same: each layer's folder makes one library of its own
(its path with "_" for "/": host_dos, ..., shared, display), which links only layers below
it. Inside host/bios, one layer, its folders (PARTS) keep an order of their own: the screens
and the keys include neither each other nor the views, and no folder includes the layer's
top. Usage: check_layers.py SOURCE_DIR; prints each breach and exits 1 when there is one.
"""
import os
import re
import sys

ORDER = ["host/dos", "host/terminal", "host/bios", "host/graph", "shared"]
PROGRAMS = ["display", "editor", "installer", "setup"]
OUTSIDE = ["testing", "tools", "fonts"]

# System headers that mean POSIX, the terminal or a window.
SYSTEM = re.compile(r"^(unistd|fcntl|termios|poll|dirent|dlfcn|pwd|grp|signal|spawn|glob|"
                    r"langinfo|iconv|curses|ncurses|term|pthread|semaphore|libgen|utime|"
                    r"sys/.*|X11/.*|SDL2?/.*|SDL.*|wayland.*)\.h$")
# The one namespace of each host layer.
NAMESPACE = {"host/dos": "dos", "host/terminal": "term", "host/bios": "bios",
             "host/graph": "graph"}
# Folders inside a layer: each may include its own folder and those listed for it. The files
# at the layer's top (its services) may include every folder; no folder includes them.
PARTS = {"host/bios": {"keys": (), "screen": (), "view": ("keys", "screen")}}
NAMESPACE_LINE = re.compile(r"^namespace ([A-Za-z_][A-Za-z0-9_:]*)\s*\{")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LINK = re.compile(r"target_link_libraries\(\s*([A-Za-z0-9_]+)\s+([^)]*)\)")
# A way out of the process past the run time's exit sequence; only host/dos may call one.
EXIT_CALL = re.compile(r"(?<![\w:.])((?:std::)?(?:exit|_exit|_Exit|quick_exit|abort))\s*\(")


def layer_of(path):
    """The layer a source path belongs to, or None for the folders outside the layers."""
    for layer in ORDER + PROGRAMS:
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def rank(layer):
    return ORDER.index(layer) if layer in ORDER else len(ORDER)


def allowed(source, target):
    """Whether a file of layer `source` may include a header of layer `target`."""
    if target == source:
        return True
    if source in PROGRAMS:
        return target in ORDER
    return target in ORDER and rank(target) < rank(source)


def library_of(layer):
    return layer.replace("/", "_")


def link_breaches(root):
    """Each layer's CMakeLists.txt: its own library, linking only layers below it."""
    layers = {library_of(layer): layer for layer in ORDER + PROGRAMS}
    found = []
    for layer in ORDER + PROGRAMS:
        path = os.path.join(layer, "CMakeLists.txt")
        if not os.path.exists(os.path.join(root, path)):
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        library = library_of(layer)
        if not re.search(r"add_library\(\s*%s\s+STATIC" % re.escape(library), text):
            found.append(f"{path}: no library {library} of its own")
        for m in LINK.finditer(text):
            if m.group(1) not in layers:
                continue
            source = layers[m.group(1)]
            for word in m.group(2).split():
                target = layers.get(word)
                if target is not None and (target == source or not allowed(source, target)):
                    found.append(f"{path}: {m.group(1)} links {word} from {target}")
    return found


def part_of(path, layer):
    """The folder inside the layer that holds the path: "" at the layer's top."""
    rest = path[len(layer) + 1:].split("/")
    return rest[0] if len(rest) > 1 else ""


def part_breach(source, path, header):
    """Why an include inside a layer with folders goes the wrong way, or None."""
    if source not in PARTS or layer_of(header) != source:
        return None
    here, there = part_of(path, source), part_of(header, source)
    if here == "" or there == here or there in PARTS[source].get(here, ()):
        return None
    return f'{source}/{here} includes "{header}" from ' + (
        f"{source}/{there}" if there else f"the top of {source}")


def is_test(name):
    return name.endswith(("_test.cc", "_for_test.h"))


def breaches(root):
    """Every include against the rules, as "path:line: what"."""
    found = []
    for directory, _, files in os.walk(os.path.join(root, "host")):
        for name in sorted(files):
            path = os.path.relpath(os.path.join(directory, name), root)
            layer = layer_of(path)
            if name.endswith((".cc", ".h")) and layer is None:
                found.append(f"{path}: in host/ but in no layer's folder")
            elif name.endswith((".cc", ".h")) and layer in PARTS:
                part = part_of(path, layer)
                if part and part not in PARTS[layer]:
                    found.append(f"{path}: in {layer} but in none of its folders")
    for folder in ORDER + PROGRAMS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".cc", ".h")):
                    path = os.path.relpath(os.path.join(directory, name), root)
                    found += check_file(root, path, is_test(name))
    return found + system_breaches(root, "fuzz") + link_breaches(root)


def system_breaches(root, folder):
    """A folder outside the layers that may include no POSIX, terminal or window header."""
    found = []
    for directory, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if not name.endswith((".cc", ".h")):
                continue
            path = os.path.relpath(os.path.join(directory, name), root)
            with open(os.path.join(root, path), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) == "<" and SYSTEM.match(m.group(2)):
                        found.append(f"{path}:{number}: <{m.group(2)}> outside host/")
    return found


def check_file(root, path, test):
    source = layer_of(path)
    found = []
    with open(os.path.join(root, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            call = EXIT_CALL.search(line.split("//")[0])
            if call and source != "host/dos" and not test:
                found.append(f"{path}:{number}: {call.group(1)}() outside host/dos: end through "
                             "rt::Stop, or dos::ExitChild in a forked child")
            n = NAMESPACE_LINE.match(line)
            if n and source in NAMESPACE and n.group(1).split("::")[0] != NAMESPACE[source]:
                found.append(f"{path}:{number}: namespace {n.group(1)} in {source}, "
                             f"whose namespace is {NAMESPACE[source]}")
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, header = m.groups()
            where = f"{path}:{number}: "
            if kind == "<":
                if SYSTEM.match(header) and not source.startswith("host/") and not test:
                    found.append(where + f"<{header}> outside host/")
                continue
            top = header.split("/")[0]
            target = layer_of(header)
            if top in OUTSIDE:
                if not test:
                    found.append(where + f'"{header}": only tests include {top}/')
            elif target is None:
                found.append(where + f'"{header}" is in no layer')
            elif not allowed(source, target):
                found.append(where + f'{source} includes "{header}" from {target}')
            elif part_breach(source, path, header):
                found.append(where + part_breach(source, path, header))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    found = breaches(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layering")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
