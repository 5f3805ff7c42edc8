/*
 * Times the protocol's JSON reader and writer against jsoncpp and RapidJSON on the same envelope
 * texts. Each contestant offers a Tree type, Read and Write, and the two benchmark templates call
 * them alike, whether static or not. One contestant object lives through a whole benchmark run, so
 * its parser, writer and buffers are set up outside the timed loop. The figures at the end find
 * the times by benchmark name.
 */
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "comm/openapi/json.h"
#include "tests/support/balance_envelopes.h"

namespace vendrel::bench {
namespace {

// The three contestants. Whatever a library lets its user set up once is set up once.

struct Protocol {
  using Tree = openapi::CVar;

  static bool Read(const std::string& text, Tree& tree) { return openapi::ParseProtocolJson(text, tree); }
  static std::string Write(const Tree& tree) { return openapi::WriteProtocolJson(tree); }
};

class Jsoncpp {
 public:
  using Tree = Json::Value;

  Jsoncpp() {
    Json::CharReaderBuilder reader;
    reader["collectComments"] = false;
    reader_.reset(reader.newCharReader());
    Json::StreamWriterBuilder writer;
    // No indentation gives compact text without line breaks, which the exact comparison in
    // WriteJson depends on.
    writer["indentation"] = "";
    writer["commentStyle"] = "None";
    writer_.reset(writer.newStreamWriter());
  }

  bool Read(const std::string& text, Tree& tree) {
    return reader_->parse(text.data(), text.data() + text.size(), &tree, nullptr);
  }
  std::string Write(const Tree& tree) {
    // Empties the stream first; otherwise each result would also contain the texts written before
    // it.
    stream_.str({});
    writer_->write(tree, &stream_);
    return stream_.str();
  }

 private:
  std::unique_ptr<Json::CharReader> reader_;
  std::unique_ptr<Json::StreamWriter> writer_;
  std::ostringstream stream_;
};

class RapidJson {
 public:
  using Tree = rapidjson::Document;

  static bool Read(const std::string& text, Tree& tree) { return !tree.Parse(text.c_str()).HasParseError(); }
  std::string Write(const Tree& tree) {
    buffer_.Clear();
    // Binds the writer to the buffer and clears its state, as it has already completed a document
    // on any call but the first.
    writer_.Reset(buffer_);
    tree.Accept(writer_);
    return {buffer_.GetString(), buffer_.GetSize()};
  }

 private:
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

template <class Library>
void ReadJson(benchmark::State& state) {
  Library library;
  const std::vector<std::string> texts = BalanceEnvelopes();
  for ([[maybe_unused]] auto iteration : state) {
    for (const std::string& text : texts) {
      // A new tree for each text, so the time includes building and destroying it.
      typename Library::Tree tree;
      if (!library.Read(text, tree)) return state.SkipWithError("a text does not parse");
      benchmark::DoNotOptimize(&tree);
    }
  }
}

template <class Library>
void WriteJson(benchmark::State& state) {
  Library library;
  const std::vector<std::string> texts = BalanceEnvelopes();
  std::vector<typename Library::Tree> trees(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Checked before the timing starts: a library that changed spacing or member order would be
    // doing different work, and its time would not compare.
    if (!library.Read(texts[i], trees[i]) || library.Write(trees[i]) != texts[i]) {
      return state.SkipWithError("a text is not written as it was read");
    }
  }
  for ([[maybe_unused]] auto iteration : state) {
    for (const auto& tree : trees) benchmark::DoNotOptimize(library.Write(tree));
  }
}

// The text between the parentheses becomes the benchmark's name. The figures look it up literally,
// so a rename on one side only leaves a row not measured.
BENCHMARK(ReadJson<Protocol>);
BENCHMARK(ReadJson<Jsoncpp>);
BENCHMARK(ReadJson<RapidJson>);
BENCHMARK(WriteJson<Protocol>);
BENCHMARK(WriteJson<Jsoncpp>);
BENCHMARK(WriteJson<RapidJson>);

// jsoncpp's time is the dividend, so larger is better: 10 µs against 4 µs gives 2.5, which just
// meets the bar.
const Figure kRead("Platform JSON read, times as fast as jsoncpp", TimeRatio("ReadJson<Jsoncpp>", "ReadJson<Protocol>"),
                   AtLeast(2.5));
// Has no bar, so it is shown for comparison and its value cannot fail the run.
const Figure kReadMark("  RapidJSON", TimeRatio("ReadJson<Jsoncpp>", "ReadJson<RapidJson>"));
const Figure kWrite("Platform JSON written, times as fast as jsoncpp",
                    TimeRatio("WriteJson<Jsoncpp>", "WriteJson<Protocol>"), AtLeast(2.5));
const Figure kWriteMark("  RapidJSON", TimeRatio("WriteJson<Jsoncpp>", "WriteJson<RapidJson>"));

}  // namespace
}  // namespace vendrel::bench
