#!/usr/bin/env python3
"""The layer rule: a layer includes only the layers it stands on, and there is no cycle."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# What each folder under src/ may include besides itself. Listed lowest first.
ALLOWED = {
    "foundation": [],
    "domain": ["foundation"],
    "battle": ["foundation", "domain"],
    "cloudsdk": ["foundation"],
    "engine": ["foundation"],
    "shell": ["foundation", "domain", "battle", "cloudsdk", "engine"],
    "backend": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell"],
    "services": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend"],
    "presentation": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend", "services"],
    "combat": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend", "services",
               "presentation"],
    "screens": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend", "services",
                "presentation", "combat"],
    "devtools": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend", "services",
                 "presentation", "combat", "screens"],
    "app": ["foundation", "domain", "battle", "cloudsdk", "engine", "shell", "backend", "services", "presentation",
            "combat", "screens", "devtools", "standins/gateway"],
    "standins/gateway": ["foundation", "domain", "battle"],
    "standins/cloud": ["foundation", "cloudsdk/bridge"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path: str):
    """The layer a path under src/ (or an include path) belongs to, longest match first."""
    for name in sorted(ALLOWED, key=len, reverse=True):
        if path == name or path.startswith(name + "/"):
            return name
    return None


def allowed_target(source_layer: str, include: str) -> bool:
    if include.startswith(source_layer + "/"):
        return True
    return any(include == item or include.startswith(item + "/") for item in ALLOWED[source_layer])


def main() -> int:
    faults = []
    src = ROOT / "src"
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            faults.append(f"src/{relative}: not in any layer")
            continue
        text = file.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            include = match.group(1)
            target = layer_of(include)
            if target is None:
                continue  # a header beside the file, or an outside library's
            if not allowed_target(layer, include):
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f"src/{relative}:{line}: {layer} may not include {include}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} include(s) break the layer rule")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
