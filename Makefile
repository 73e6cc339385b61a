# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
DEMO       := $(BUILD)/demo/DEMO.LVX
# WERROR=ON turns every warning into an error (CI builds so).
WERROR     ?= OFF
CMAKE_OPTS := -DVARN_WERROR=$(WERROR)

.PHONY: all deps configure build run test test-asan fuzz bench package clean FORCE

all: build

deps:
	@bash scripts/install-deps.sh $(BUILD)/.deps-checked

# Configures again when the options differ from those of the last configure.
$(BUILD)/cmake-options: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_OPTS)' | cmp -s - $@ || echo '$(CMAKE_OPTS)' >$@

$(BUILD)/build.ninja: $(BUILD)/cmake-options | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_OPTS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@bash scripts/run-editor.sh $(BUILD)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DVARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_OPTS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVARN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $${FUZZ_SECONDS:-60}

bench: build
	$(BUILD)/varnbench

# The Debian package build/varnmd_VERSION_ARCH.deb (CPack, packaging/CMakeLists.txt).
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
