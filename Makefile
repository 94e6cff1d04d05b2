# Front door of the build: `make run` starts GANDELOR here, `make test` runs every test,
# `make install PREFIX=...` installs both programs, their manual pages and completions, `make
# package` builds and checks the Debian package, `make flavours` builds the programs as release
# builds with each compiler. Each target installs the Debian packages it needs, and no more: the
# programs need no test tools.
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The project's own builds stay warning-free; a plain CMake build only warns.
STRICT = -DGANDELOR_WARNINGS_AS_ERRORS=ON
# compiler:build type, each built in $(BUILD)-flavours/compiler-type
FLAVOURS ?= g++:Release clang++:Release

.PHONY: deps-run deps-package deps-test configure configure-tests programs build run test \
	test-sanitized fuzz flavours bench install package clean

deps-run deps-package deps-test: deps-%:
	@scripts/install-deps.sh $*

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT)
# A build folder begun for the programs leaves the tests out, as their tools may be missing; once a
# test target has turned them on, they stay on.
configure: deps-run
	@$(CONFIGURE) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DGANDELOR_TESTS=OFF) >/dev/null

configure-tests: deps-test
	@$(CONFIGURE) -DGANDELOR_TESTS=ON >/dev/null

# GANDELOR, GANDELKO and their manual pages without the tests, so that `make run` starts in seconds.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target gandelor gandelko compressed_docs

build: configure-tests
	@cmake --build $(BUILD) -j $(JOBS)

run: programs
	@$(BUILD)/bin/gandelor

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitized: deps-test
	@cmake -S . -B $(BUILD)-sanitized -DCMAKE_BUILD_TYPE=Debug -DGANDELOR_SANITIZE=ON $(STRICT) \
		>/dev/null
	@cmake --build $(BUILD)-sanitized -j $(JOBS)
	@# The real-terminal tests preload a fixed clock ahead of the sanitizer's run-time; fontconfig's
	@# caches, held until the end of a process that made an invoice's PDF, are no leak of ours.
	@ASAN_OPTIONS=verify_asan_link_order=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp \
		ctest --test-dir $(BUILD)-sanitized --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 60
fuzz: deps-test
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGANDELOR_FUZZ=ON \
		-DGANDELOR_TESTS=OFF $(STRICT) >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)
	@fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

flavours: deps-test
	@for flavour in $(FLAVOURS); do \
		compiler=$${flavour%%:*}; type=$${flavour#*:}; dir=$(BUILD)-flavours/$$compiler-$$type; \
		echo "== $$compiler $$type"; \
		CXX=$$compiler cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=$$type -DGANDELOR_TESTS=OFF \
			$(STRICT) >/dev/null && cmake --build $$dir -j $(JOBS) >/dev/null || exit 1; \
	done

bench: build
	@bench/run-all.sh $(BUILD)

install: programs
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The package tools first, then the programs: one apt-get at a time, even under make -j.
package: deps-package
	@$(MAKE) programs
	@rm -f $(BUILD)/*.deb
	@cd $(BUILD) && cpack
	@scripts/lint-package.sh $(BUILD)/*.deb

clean:
	@rm -rf $(BUILD) $(BUILD)-sanitized $(BUILD)-fuzz $(BUILD)-flavours
