# Drives the two CMake trees: build/host (native core + tests) and build/win (MinGW programs).
JOBS ?= $(shell nproc)
HOST := build/host
WIN := build/win

.PHONY: all bootstrap host win dist test run bench clean

all: host win

bootstrap:
	@tools/bootstrap

host:
	@cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(HOST) -j $(JOBS)

win:
	@cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN) -j $(JOBS)

# The portable zip and the installer in build/dist, from the Release programs of build/win.
dist: bootstrap win
	@cmake -S . -B $(WIN) -DTALLYMOON_DIST_DIR=$(CURDIR)/build/dist >/dev/null
	@cmake --build $(WIN) --target dist

# Every tier of both trees in one CTest run (labels: host, win, e2e; large for the imports of
# files of some 200 MB, also e2e).
build/CTestTestfile.cmake:
	@mkdir -p build
	@printf 'subdirs("host" "win")\n' > $@

test: bootstrap host win dist build/CTestTestfile.cmake
	@cd build && ctest -j $(JOBS) --output-on-failure $(CTEST_ARGS)

run: bootstrap win
	@tools/wine/run-program $(WIN)/bin/reminder.exe $(ARGS)

bench: bootstrap
	@tools/bench/run

clean:
	rm -rf build
