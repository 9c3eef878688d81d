# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# `make install PREFIX=...`, `make uninstall PREFIX=...` and `make package` (a .deb in the
# release folder) for packagers.
# `make run`, `make install` and `make package` build the game alone, optimised, in
# $(RELEASE_BUILD); `make test` builds everything (tests, benchmarks) in $(BUILD).
BUILD ?= build
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# What building, running, installing and packaging the game need (`make run`,
# `make install`, `make package`): the compiler, CMake, the four libraries, the
# fallback font, and dpkg-dev for dpkg-shlibdeps, which finds the package's dependencies.
APT_PACKAGES = build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libpng-dev fonts-dejavu-core dpkg-dev
# What `make test` and the checks add: GoogleTest and Google Benchmark; clang and its
# sanitizer runtime for the fuzz build; desktop-file-utils, appstream and lintian validate
# the desktop entry, the AppStream file and the package; man-db checks and indexes the
# manual page; xvfb, x11-utils and xdotool give the window tests a display, read the
# window's icon, class and place, and press its keys.
TEST_APT_PACKAGES = libgtest-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream \
  lintian man-db xvfb xauth x11-utils xdotool

# The builds of `make test` and of the checks below keep line tables only (-g1): a backtrace
# or a sanitizer report still gives file and line, and a build from scratch takes a quarter
# less time than with full debug info. The sanitizer and fuzz builds are at -O1, as the
# sanitizers advise; their runs take no longer than at -O2 (the time goes to the sanitizers,
# libpng and zlib).
TEST_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
CHECK_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 3000
MONKEY_EVENTS ?= 3000
HEADLESS_ENV = SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Sanitizer reports stop the run at the first one, with a non-zero exit.
SAN_ENV = ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
FUZZ_TARGETS = fuzz_float_lists fuzz_settings fuzz_png fuzz_scenario fuzz_ogg_tail fuzz_command_line \
  fuzz_tracing_progress fuzz_fill_file fuzz_region_map:fork fuzz_export_list

.PHONY: setup test-setup build release-build run test pictures bench install uninstall package clean asan-build asan-test monkey monkey-long fuzz-build fuzz-regress tsan-build tsan-monkey

# Installs whichever of $(PACKAGES) are missing.
PACKAGES = $(APT_PACKAGES)
setup:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

# The same for the test and check builds, with the test tools.
test-setup:
	@$(MAKE) --no-print-directory setup PACKAGES="$(APT_PACKAGES) $(TEST_APT_PACKAGES)"

build: test-setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The game alone, optimised, quietly: one progress line, and the compiler's output
# only when something fails (all of it is in $(RELEASE_BUILD)/build.log).
release-build: setup
	@mkdir -p $(RELEASE_BUILD) && cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF \
	  >$(RELEASE_BUILD)/configure.log 2>&1 || { cat $(RELEASE_BUILD)/configure.log; exit 1; }
	@tools/quiet_build.sh $(RELEASE_BUILD) $(JOBS) crayon-corner

run: release-build
	./$(RELEASE_BUILD)/crayon-corner $(ARGS)

test: build
	cd $(BUILD) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 300

# Rewrites the reference pictures in tests/pictures/ and the same files in
# docs/screenshots/ from the scene states the tests walk. Look at the new pictures
# before committing them, and say in the commit what changed and why.
pictures: build
	rm -f tests/pictures/*.png docs/screenshots/*.png
	cd $(BUILD) && $(HEADLESS_ENV) CC_WRITE_PICTURES=1 ctest -R 'Screens/ScenePictures[.]' -j $(JOBS) --timeout 300 --output-on-failure
	cd $(BUILD) && $(HEADLESS_ENV) ctest -R 'ScenePictures' -j $(JOBS) --timeout 300 --output-on-failure
	@echo "pictures: $$(ls tests/pictures/*.png | wc -l) references, $$(du -ch tests/pictures/*.png | tail -1 | cut -f1)"

bench: build
	./$(BUILD)/cc-bench

# A stripped release build into $(DESTDIR)$(PREFIX), with a short summary; the list of
# files installed is in $(RELEASE_BUILD)/install_manifest.txt.
install: release-build
	@DESTDIR="$(DESTDIR)" tools/quiet_install.sh $(RELEASE_BUILD) "$(PREFIX)"

# Removes what `make install` with the same PREFIX (and DESTDIR) put there, and nothing else.
uninstall: release-build
	@DESTDIR="$(DESTDIR)" tools/quiet_uninstall.sh $(RELEASE_BUILD) "$(PREFIX)"

package: release-build
	@cd $(RELEASE_BUILD) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@deb=$$(ls -t $(RELEASE_BUILD)/crayon-corner_*.deb | head -n 1); \
	  echo "package: $$deb ($$(du -k "$$deb" | cut -f1) kB); install it with: sudo apt install ./$$deb"

# The game (and for asan-test its tests) with AddressSanitizer and UndefinedBehaviorSanitizer.
asan-build: test-setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_FLAGS) -DCC_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target crayon-corner

asan-test: asan-build
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target cc-tests
	cd $(ASAN_BUILD) && $(HEADLESS_ENV) $(SAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

# The random-input run under the sanitizers: seeds 1 to 3 at 1280x720, seed 4 at 480x320;
# seed 3 starts near a drawing's limits, seed 4 draws every frame (decode pool, prefetch);
# seed 212 plays in a window on a virtual display (xvfb) at 1920x1080 and 200 dpi,
# where the game's screen, once resized, is drawn scaled into the window's pixels.
monkey: asan-build
	@MONKEY_SCENES="MenuScreen TracingGameMenu TracingGame PaintingGameMenu PaintingGame MatchingGame" MONKEY_REPLAY_SEED=1 \
	  tools/run_monkeys.sh $(ASAN_BUILD)/crayon-corner $(MONKEY_EVENTS) $(JOBS) 1:1280x720 2:1280x720 3:1280x720:near 4:480x320:draw \
	  212:1920x1080:window:dpi200

# The game with ThreadSanitizer, and two random runs in it that draw every frame, so
# the decode pool, the prefetch and the thumbnail worker run (not in .ci/run: see
# docs/reliability.md).
TSAN_BUILD ?= build-tsan
tsan-build: test-setup
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCC_TSAN=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target crayon-corner

tsan-monkey: tsan-build
	@TSAN_OPTIONS=halt_on_error=1 tools/run_monkeys.sh $(TSAN_BUILD)/crayon-corner $(MONKEY_EVENTS) $(JOBS) 5:1280x720:draw 6:854x480:draw:near

# The long run: five seeds of 100,000 events each (a few hours on two cores).
monkey-long: asan-build
	@tools/run_monkeys.sh $(ASAN_BUILD)/crayon-corner 100000 $(JOBS) 1:1280x720 2:1280x720 3:1280x720 4:480x320 5:1024x768

fuzz-build: test-setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DCC_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target over its corpus for a fixed number of inputs, $(JOBS) at a time; new
# inputs go to a scratch folder, never into the repository's corpus.
fuzz-regress: fuzz-build
	@tools/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_RUNS) $(JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
