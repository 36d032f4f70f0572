# Thin wrapper: each goal does its own set-up.
BUILD ?= build
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench fuzz install uninstall package clean

all: build

deps:
	@./scripts/install-deps.sh

# Configures again when CMAKE_FLAGS differ from the ones the build folder was made with (kept in
# $(BUILD)/.flags); --fresh drops the old cache, so a flag left out is gone too.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || [ "$$(cat $(BUILD)/.flags 2>/dev/null)" != '$(CMAKE_FLAGS)' ]; then \
		fresh=; [ -f $(BUILD)/CMakeCache.txt ] && fresh=--fresh; \
		cmake $$fresh -S . -B $(BUILD) $(CMAKE_FLAGS) && printf '%s\n' '$(CMAKE_FLAGS)' > $(BUILD)/.flags; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/kov

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	./scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	./scripts/run-fuzzers.sh

# make install [PREFIX=~/.local]: the program folder, links in bin, desktop entries and file types.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

uninstall:
	cmake --build $(BUILD) --target uninstall

# A Debian package of the same layout in $(BUILD).
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
