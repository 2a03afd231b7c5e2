# Two entry points for a fresh Debian 12 machine:
#   make run   installs what is missing, builds everything, makes the media
#              tree when none is registered, and starts the program
#   make test  installs what is missing, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

SAN_BUILD ?= build-asan

.PHONY: all deps build run test test-unit test-sanitize bench install deb clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: test-unit test-sanitize

test-unit: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 900

# The unit and window tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the end-to-end run and the media tree build
# stay with the normal build). Leak checks are off: Qt and the sound
# server keep process-lifetime allocations.
test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBELLE_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 900 -E '^(e2e|MediaTree)'

# make install [PREFIX=/usr/local]: the programs, desktop entry, icons,
# metadata and manual pages.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# make deb: $(BUILD)/zorbelle_<version>_<arch>.deb
deb: build
	cd $(BUILD) && cpack -G DEB

# make fuzz [FUZZ_SECONDS=60]: every reader of outside bytes fuzzed with
# libFuzzer under the sanitizers (fuzz/run-fuzz.sh), in build-fuzz/.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: deps
	@bash scripts/install-deps.sh fuzz/packages.txt
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash fuzz/run-fuzz.sh

bench: build
	@bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
