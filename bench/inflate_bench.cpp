// inflate_bench STREAM.deflate... [benchmark flags]
//
// Times inflate on each raw DEFLATE stream against zlib's raw inflate and libdeflate on the same
// bytes, in one process, and prints the time ratios ours / zlib and ours / libdeflate per stream.
// The peers write into a buffer sized beforehand and reused; inflate fills a new sink each time,
// as the ZIP reader uses it, but without the final takeBytes join.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "intake/deflate/inflate.h"

namespace {

// One input with the label its benchmarks are named after. inflatedSize stays 0 until loadStream
// has checked the output; it then sizes the peers' buffers and the throughput.
struct Stream {
    std::string name;
    std::string compressed;
    std::size_t inflatedSize = 0;
};

// Used for the check in loadStream, not for timing: takeBytes joins the output into one string,
// which the timed loop leaves out.
std::string oursInflate(const std::string& compressed) {
    tessaline::LimitedByteSink sink;
    tessaline::inflate(compressed, sink);
    return sink.takeBytes();
}

std::size_t zlibInflate(const std::string& compressed, std::string& out) {
    z_stream stream{};
    // Negative window bits tell zlib to expect raw DEFLATE, without header or checksum, with a
    // window of 2^15 bytes.
    if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Unqualified, this is zlib's inflate, not tessaline's. Z_FINISH asks for everything in one
    // call, so out must hold the whole result; any other ending than Z_STREAM_END throws, after
    // inflateEnd has freed the state.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not inflate the stream");
    return produced;
}

std::size_t libdeflateInflate(libdeflate_decompressor* decompressor, const std::string& compressed,
                              std::string& out) {
    std::size_t produced = 0;
    // With &produced given, output shorter than the buffer still counts as success, and its length
    // is returned.
    if (libdeflate_deflate_decompress(decompressor, compressed.data(), compressed.size(),
                                      out.data(), out.size(), &produced) != LIBDEFLATE_SUCCESS) {
        throw std::runtime_error("libdeflate could not inflate the stream");
    }
    return produced;
}

void setThroughput(benchmark::State& state, const Stream& stream) {
    // Counts inflated bytes, not compressed ones, so the three decoders' rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.inflatedSize));
}

// The lambdas keep a reference to stream and run only later, in RunSpecifiedBenchmarks, so the
// Stream must stay alive at the same address until then. The name suffixes must match those main
// passes to printRatio.
void registerStream(const Stream& stream) {
    benchmark::RegisterBenchmark((stream.name + ":ours").c_str(),
                                 [&stream](benchmark::State& state) {
                                     for (auto _ : state) {
                                         // Made inside the loop, so the sink's own growth is part
                                         // of the measured time.
                                         tessaline::LimitedByteSink sink;
                                         tessaline::inflate(stream.compressed, sink);
                                         benchmark::DoNotOptimize(sink.size());
                                     }
                                     setThroughput(state, stream);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(
        (stream.name + ":zlib").c_str(),
        [&stream](benchmark::State& state) {
            std::string out(stream.inflatedSize, '\0');
            for (auto _ : state) benchmark::DoNotOptimize(zlibInflate(stream.compressed, out));
            setThroughput(state, stream);
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(
        (stream.name + ":libdeflate").c_str(),
        [&stream](benchmark::State& state) {
            std::string out(stream.inflatedSize, '\0');
            // Allocated once, outside the timed loop, whereas zlibInflate sets up and frees its
            // state on each iteration.
            const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
                decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
            for (auto _ : state)
                benchmark::DoNotOptimize(
                    libdeflateInflate(decompressor.get(), stream.compressed, out));
            setThroughput(state, stream);
        })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
}

// The stream with its inflated size, after checking that inflate gives zlib's bytes.
Stream loadStream(const std::string& path) {
    Stream stream{tessaline::bench::baseName(path), tessaline::bench::readWholeFile(path), 0};
    const std::string ours = oursInflate(stream.compressed);
    // One spare byte lets a longer zlib result show: if ours gives 1000 bytes, zlib gets room for
    // 1001, and a 1001st byte makes the strings differ. Still longer output does not fit and
    // throws in zlibInflate.
    std::string zlibOut(ours.size() + 1, '\0');
    zlibOut.resize(zlibInflate(stream.compressed, zlibOut));
    if (ours != zlibOut) throw std::runtime_error(path + ": inflate and zlib disagree");
    stream.inflatedSize = ours.size();
    std::printf("%s: %zu bytes inflate to %zu\n", stream.name.c_str(), stream.compressed.size(),
                ours.size());
    return stream;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the benchmark flags it knows out of argv, so the arguments left are stream paths.
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: inflate_bench STREAM.deflate... [benchmark flags]\n");
        return 2;
    }
    std::vector<Stream> streams;
    // Every stream is loaded before the first is registered, because a growing vector moves its
    // elements and would leave the registered references dangling.
    for (int i = 1; i < argc; ++i) streams.push_back(loadStream(argv[i]));
    for (const Stream& stream : streams) registerStream(stream);

    tessaline::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratios can be printed only after the run, when the reporter has seen the times.
    for (const Stream& stream : streams) {
        reporter.printRatio(stream.name + ": ours / zlib", stream.name + ":ours",
                            stream.name + ":zlib");
        reporter.printRatio(stream.name + ": ours / libdeflate", stream.name + ":ours",
                            stream.name + ":libdeflate");
    }
    benchmark::Shutdown();
    return 0;
}
