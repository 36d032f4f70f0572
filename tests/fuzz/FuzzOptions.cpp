// Sanitizer settings built into every fuzz target, so that a target run by hand behaves as under
// scripts/run-fuzzers.sh.
//
// AddressSanitizer keeps freed blocks in a quarantine (256 MB by default) to catch late uses, and
// its allocator keeps the pages of every size class it has used. Over hundreds of thousands of runs
// whose inputs change size, that grew fuzz_process_reader to about 1 GB while the live heap stayed
// near 30 MB, nearly all of it libFuzzer's own corpus (no allocation of the target outlives a run).
// A smaller quarantine still catches uses soon after a free; unused pages go back every second.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=1000";
}
