# make run: install what is missing, build, start Qiv on its sample database.
# make test: install what is missing, build, run every test.
# make sanitize: the same tests in a Debug build under AddressSanitizer and
#   UndefinedBehaviorSanitizer (its own folder, build-sanitize); any report fails it.
BUILD ?= build
JOBS ?= $(shell nproc)
# make run keeps its program folder in the build folder, and starts it on the
# sample database the first time (a settings file that names "Sample").
RUN_HOME ?= $(BUILD)/run-home
# The plain build's compiler flags; a small CI machine leaves out the debug
# information, which is a third of the compile time.
BUILD_FLAGS ?= -O2 -g -DNDEBUG
SANITIZE_BUILD ?= build-sanitize
# -O1 and line tables only: the sanitized build is about as cheap as the plain
# one and its reports still name file and line.
SANITIZE_FLAGS ?= -O1 -g1
# A part of the suite: the test binaries to build and run (each test carries its
# binary's name as a ctest label), and optionally a ctest -R pattern among them, e.g.
#   make sanitize SANITIZE_TARGETS="summaries_window_tests skin_button_tests"
SANITIZE_TARGETS ?= all
SANITIZE_TESTS ?=
SANITIZE_LABELS = $(if $(filter-out all,$(SANITIZE_TARGETS)),-L "^($(subst $() ,|,$(strip $(SANITIZE_TARGETS))))$$")

.PHONY: all deps configure build run test sanitize clean

all: build

deps:
	scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(BUILD_FLAGS)"; fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p $(RUN_HOME)
	@[ -f $(RUN_HOME)/Qiv.INI ] || cp scripts/run-settings.ini $(RUN_HOME)/Qiv.INI
	QIV_HOME=$(abspath $(RUN_HOME)) $(BUILD)/src/qiv

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
	  cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DQIV_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=$(SANITIZE_FLAGS)"; fi
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZE_TARGETS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) $(SANITIZE_LABELS) $(if $(SANITIZE_TESTS),-R "$(SANITIZE_TESTS)")

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
