// Sanitizer settings built into every fuzz target, so that a target run by hand behaves as under
// scripts/run-fuzzers.sh.
//
// AddressSanitizer keeps freed blocks in a quarantine (256 MB by default) to catch late uses, and
// its allocator keeps the pages it took for them. The resident size then grows with the quarantine,
// not with what the target holds: fuzz_process_reader reached about 1 GB over 630,000 runs while its
// live heap stayed near 30 MB, nearly all of it libFuzzer's own corpus (no allocation of the target
// outlives a run; with no quarantine the resident size stays flat). A small quarantine still catches
// uses soon after a free and keeps long runs far below the 512 MB limit the runs are given.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=8:allocator_release_to_os_interval_ms=1000";
}
