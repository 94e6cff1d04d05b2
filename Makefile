# Front door of the build: `make run` starts GANDELOR here, `make test` runs every test.
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-sanitized fuzz bench clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/gandelor

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitized: deps
	@cmake -S . -B $(BUILD)-sanitized -DCMAKE_BUILD_TYPE=Debug -DGANDELOR_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-sanitized -j $(JOBS)
	@# The real-terminal tests preload a fixed clock ahead of the sanitizer's run-time.
	@ASAN_OPTIONS=verify_asan_link_order=0 ctest --test-dir $(BUILD)-sanitized --output-on-failure \
		-j $(JOBS)

FUZZ_SECONDS ?= 60
fuzz: deps
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGANDELOR_FUZZ=ON \
		-DGANDELOR_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

bench: build
	@bench/run-all.sh $(BUILD)

clean:
	@rm -rf $(BUILD) $(BUILD)-sanitized $(BUILD)-fuzz
