"""The layering check: the source tree passes, and a small tree with one breach of each kind
is caught line by line."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

SOURCE = os.environ.get("DAYMIND_SOURCE", ".")


class LayeringTest(unittest.TestCase):
    def test_the_source_tree_keeps_the_layering(self):
        self.assertEqual(check_layers.breaches(SOURCE), [])

    def test_each_kind_of_breach_is_found(self):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        files = {
            "host/dos/dos.cc": '#include "host/dos/dos.h"\n#include <unistd.h>\n_exit(1);\n',
            "host/bios/view/probe.cc": "  // ends with _exit(0), never\n  if (x) _exit(0);\n",
            "shared/stop.cc": "std::exit(2);\nrt::Stop(1); dos::Exit(1); atexit(f);\n",
            "shared/stop_test.cc": "abort();\n",
            "setup/main.cc": "  return abort ();\n",
            "fuzz/target.cc": "abort();\n",
            "host/dos/bad.cc": '#include "host/terminal/terminal.h"\n',
            "host/terminal/cp437.h": 'namespace term {\n}\nnamespace cp437 {\n}\n'
                                     'namespace {\n}\n',
            "host/terminal/terminal.cc": '#include "host/dos/dos.h"\n#include <termios.h>\n',
            "host/graph/graph.cc": '#include "host/bios/video.h"\n#include "shared/crt.h"\n',
            "host/flat.cc": "",
            "host/bios/video.cc": '#include "host/bios/view/view.h"\n#include "host/bios/keys/key.h"\n',
            "host/bios/screen/text_screen.cc": '#include "host/bios/screen/text_screen.h"\n'
                                               '#include "host/bios/view/view.h"\n',
            "host/bios/view/view.cc": '#include "host/bios/screen/text_screen.h"\n'
                                      '#include "host/bios/video.h"\n',
            "host/bios/extra/x.cc": "",
            "shared/crt.cc": '#include "host/graph/graph.h"\n#include <sys/ioctl.h>\n'
                             '#include <cstdio>\n#include "tools/driver_set.h"\n',
            "shared/crt_test.cc": '#include <sys/resource.h>\n#include "testing/temp_drive.h"\n'
                                  '#include "fonts/fonts.h"\n',
            "display/daymind.cc": '#include "shared/crt.h"\n#include "editor/editor_menu.h"\n'
                                  '#include <SDL2/SDL.h>\n',
            "editor/editor_menu.cc": '#include "editor/editor_menu.h"\n#include "host/dos/dos.h"\n',
            "fuzz/replay_main.cc": '#include <cstdio>\n#include <dirent.h>\n',
            "host/dos/CMakeLists.txt": "add_library(host_dos STATIC)\n"
                                       "target_link_libraries(host_dos PUBLIC host_terminal)\n",
            "host/bios/CMakeLists.txt": "add_library(host_bios STATIC)\n"
                                        "target_link_libraries(host_bios PUBLIC host_terminal\n"
                                        "                     ${CMAKE_DL_LIBS})\n",
            "shared/CMakeLists.txt": "target_sources(shared PRIVATE crt.cc)\n",
            "editor/CMakeLists.txt": "add_library(editor STATIC)\n"
                                     "target_link_libraries(editor PUBLIC shared display)\n",
        }
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        self.assertEqual(sorted(check_layers.breaches(root)), sorted([
            "host/flat.cc: in host/ but in no layer's folder",
            "host/bios/view/probe.cc:2: _exit() outside host/dos: end through rt::Stop, or "
            "dos::ExitChild in a forked child",
            "shared/stop.cc:1: std::exit() outside host/dos: end through rt::Stop, or "
            "dos::ExitChild in a forked child",
            "setup/main.cc:1: abort() outside host/dos: end through rt::Stop, or "
            "dos::ExitChild in a forked child",
            'host/bios/screen/text_screen.cc:2: host/bios/screen includes "host/bios/view/view.h" '
            "from host/bios/view",
            'host/bios/view/view.cc:2: host/bios/view includes "host/bios/video.h" from the top '
            "of host/bios",
            "host/bios/extra/x.cc: in host/bios but in none of its folders",
            'host/dos/bad.cc:1: host/dos includes "host/terminal/terminal.h" from host/terminal',
            "host/terminal/cp437.h:3: namespace cp437 in host/terminal, whose namespace is term",
            'host/graph/graph.cc:2: host/graph includes "shared/crt.h" from shared',
            "shared/crt.cc:2: <sys/ioctl.h> outside host/",
            'shared/crt.cc:4: "tools/driver_set.h": only tests include tools/',
            'display/daymind.cc:2: display includes "editor/editor_menu.h" from editor',
            "display/daymind.cc:3: <SDL2/SDL.h> outside host/",
            "fuzz/replay_main.cc:2: <dirent.h> outside host/",
            "host/dos/CMakeLists.txt: host_dos links host_terminal from host/terminal",
            "shared/CMakeLists.txt: no library shared of its own",
            "editor/CMakeLists.txt: editor links display from display",
        ]))


if __name__ == "__main__":
    unittest.main()
