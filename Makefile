# Front end for CMake: everything builds into build/, programs and driver files into build/bin.
BUILD := build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test test-sanitize fuzz run clean

all:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: all
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests on a build under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@cmake -S . -B $(BUILD)/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYMIND_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)/sanitize -j $(JOBS)
	@sh testing/sanitized_tests.sh $(BUILD)/sanitize $(JOBS)

# The libFuzzer targets (clang, in a build dir of their own), each run FUZZ_SECONDS on its seeds.
FUZZ_SECONDS ?= 60
fuzz:
	@cmake -S . -B $(BUILD)/libfuzzer -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYMIND_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/libfuzzer -j $(JOBS) --target fuzz_targets
	@sh fuzz/run.sh $(BUILD)/libfuzzer $(FUZZ_SECONDS)

run: all
	@sh tools/demo_drive.sh $(BUILD)

clean:
	rm -rf $(BUILD)
