# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# `make install PREFIX=...` and `make package` (a .deb in the build folder) for packagers.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# desktop-file-utils and appstream validate the desktop entry and the AppStream file in
# the tests; dpkg-dev gives dpkg-shlibdeps, which finds the package's dependencies.
APT_PACKAGES = build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libpng-dev libgtest-dev libbenchmark-dev fonts-dejavu-core dpkg-dev desktop-file-utils appstream

.PHONY: setup build run test bench install package clean

setup:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/crayon-corner $(ARGS)

test: build
	cd $(BUILD) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	./$(BUILD)/cc-bench

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
