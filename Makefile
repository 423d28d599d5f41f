# make run: install what is missing, build, start Qiv on its sample database.
# make test: install what is missing, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# make run keeps its program folder in the build folder, and starts it on the
# sample database the first time (a settings file that names "Sample").
RUN_HOME ?= $(BUILD)/run-home

.PHONY: all deps configure build run test clean

all: build

deps:
	scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p $(RUN_HOME)
	@[ -f $(RUN_HOME)/Qiv.INI ] || cp scripts/run-settings.ini $(RUN_HOME)/Qiv.INI
	QIV_HOME=$(abspath $(RUN_HOME)) $(BUILD)/src/qiv

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

clean:
	rm -rf $(BUILD)
