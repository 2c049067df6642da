# Front end for CMake: everything builds into build/, programs and driver files into build/bin.
BUILD := build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test run clean

all:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: all
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: all
	@sh tools/demo_drive.sh $(BUILD)

clean:
	rm -rf $(BUILD)
