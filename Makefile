# Front end for CMake: everything builds into build/, programs and driver files into build/bin.
# The build type is CMake's default here (Release) unless BUILD_TYPE is given.
BUILD      := build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
BUILD_TYPE ?=

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja $(if $(BUILD_TYPE),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))
BUILD_ALL = $(CONFIGURE) >/dev/null && cmake --build $(BUILD) -j $(JOBS)
# The Debian packages of the named sections of .ci/packages that are missing, installed first
# (nothing is installed in a package build or without apt-get; see the script).
PACKAGES  = sh .ci/install_packages.sh

.PHONY: all test test-sanitize fuzz bench run install deb clean

all:
	@$(BUILD_ALL)

test:
	@$(PACKAGES) build test
	@$(BUILD_ALL)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests on a build under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(PACKAGES) build test
	@cmake -S . -B $(BUILD)/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYMIND_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)/sanitize -j $(JOBS)
	@sh testing/sanitized_tests.sh $(BUILD)/sanitize $(JOBS)

# The libFuzzer targets (clang, in a build dir of their own), each run FUZZ_SECONDS on its seeds.
FUZZ_SECONDS ?= 60
fuzz:
	@$(PACKAGES) build test fuzz
	@cmake -S . -B $(BUILD)/libfuzzer -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYMIND_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/libfuzzer -j $(JOBS) --target fuzz_targets
	@sh fuzz/run.sh $(BUILD)/libfuzzer $(FUZZ_SECONDS)

# Timings against the floor and the peers, as ratios; the table goes to docs/performance.md.
bench:
	@$(PACKAGES) build test
	@$(BUILD_ALL)
	@python3 bench/run_bench.py --build $(BUILD) --out docs/performance.md

run:
	@$(PACKAGES) build
	@$(BUILD_ALL)
	@sh tools/demo_drive.sh $(BUILD)

# Into $(PREFIX) (default /usr/local); DESTDIR=... stages the tree elsewhere.
install: all
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the programs, driver files and manual pages, written into $(BUILD).
deb: all
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
