# Two entry points for a fresh Debian 12 machine:
#   make run   installs what running needs and is missing, builds the
#              program, makes the media tree when none is registered, and
#              starts the program
#   make test  installs what the tests need too, builds, and runs every
#              test, then the unit tests again under the sanitizers
#              (scripts/test.sh)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

SAN_BUILD ?= build-asan
# What running needs: the program, its devices module and the media tool.
RUN_TARGETS ?= zorbelle zorbelle-devices zorbelle-media
export BUILD SAN_BUILD JOBS CMAKE_FLAGS

.PHONY: all deps deps-test deps-test-build build run test test-unit test-sanitize bench monkey soak install deb clean

all: build

deps:
	@bash scripts/install-deps.sh

deps-test:
	@bash scripts/install-deps.sh test

deps-test-build:
	@bash scripts/install-deps.sh test-build

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@bash scripts/run.sh $(BUILD)

# test-unit: the normal build and its tests (unit, window and end-to-end);
# test-sanitize: the unit and window tests under the sanitizers.
# make test installs the test tools while it builds (scripts/test.sh).
test: deps-test-build
	@bash scripts/test.sh all

test-unit: deps-test
	@bash scripts/test.sh normal

test-sanitize: deps-test
	@bash scripts/test.sh sanitize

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
fuzz: deps-test
	@bash scripts/install-deps.sh test fuzz/packages.txt
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash fuzz/run-fuzz.sh

bench: deps-test build
	@bash bench/run.sh $(BUILD)

# make monkey [MONKEY_MINUTES=10]: random play in every window of the
# sanitizer build on private X, sound and accessibility servers; a table of
# events, crashes, sanitizer reports, hangs and memory per window.
MONKEY_MINUTES ?= 10
monkey: deps-test build
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBELLE_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS) --target zorbelle
	MONKEY_MINUTES=$(MONKEY_MINUTES) bash tests/monkey/run-monkey.sh $(SAN_BUILD) $(BUILD)

# make soak [SOAK_MINUTES=120]: hours of play as a class would; growth per
# hour of memory, descriptors, threads and X resources after a warm-up.
SOAK_MINUTES ?= 120
soak: deps-test build
	SOAK_MINUTES=$(SOAK_MINUTES) bash tests/soak/run-soak.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
