# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
TEST_DIR ?= build/test
PLAY_DIR ?= build/release
BENCH_DIR ?= build/bench
FUZZ_DIR ?= build/fuzz
# Seconds each fuzz target runs.
FUZZ_SECONDS ?= 60
# Fuzz targets run at once, one core each.
FUZZ_PARALLEL ?= 1

.PHONY: deps test play bench fuzz format clean

deps:
	@./scripts/install-deps

test: deps
	@./scripts/check-includes
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCALLSIGN_SANITIZE=ON -DCALLSIGN_TESTS=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

play: deps
	@cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALLSIGN_TESTS=OFF >/dev/null
	@cmake --build $(PLAY_DIR) -j $(JOBS) --target callsign
	@./$(PLAY_DIR)/app/callsign --data data $(ARGS)

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALLSIGN_TESTS=OFF -DCALLSIGN_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done
	@echo "== $(BENCH_DIR)/bench/nav_bench --compare"; $(BENCH_DIR)/bench/nav_bench --compare

# One libFuzzer target per reader of outside input, built with clang in its own folder, each run
# for FUZZ_SECONDS from seeds out of data/ and tests/fuzz/; a finding is copied into
# tests/fuzz/<reader>/, which make test feeds through the same reader.
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) FUZZ_DIR=$(FUZZ_DIR) JOBS=$(JOBS) ./scripts/fuzz

format:
	@find platform foundation mission units comms frontend campaign editor app tests bench \
	  \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -r clang-format -i

clean:
	rm -rf build
