// Loading one generated snapshot four ways (the plug-in's own reader into GdlTree with the UTF-8
// to UTF-16 conversion, libxml2 into its document, pugixml, and the stand-in XML document's
// load), and answering the same feature and option questions from the tree and by XPath.
// After the runs a summary gives bytes per second and each loader's time against pugixml's, and
// the heap memory that the tree and pugixml's document hold after a load, per byte of input.
//
// The machine is shared: each load runs several times and the summary gives the fastest run, the
// one least disturbed by other work, and the median. The allocator is set up once for every loader
// alike, so that whether a loader's large blocks are mapped and faulted in afresh on each load does
// not depend on which loaders happened to run before it.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "capability/tree/gdl_tree.h"
#include "capability/cache/snapshot_file_text.h"
#include "capability/cache/xml_stream.h"
#include "support/snapshot_generator.h"
#include "win/gdl_namespace.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kLookups = 100000;
// The snapshot that the lookups run over.
constexpr std::size_t kLookupSnapshotMegabytes = 1;
// Runs of each load and of the tree lookups; the summary takes the fastest.
constexpr int kRepetitions = 5;

const std::string& Snapshot(std::size_t megabytes)
{
    static std::map<std::size_t, std::string> texts;
    auto it = texts.find(megabytes);
    if (it == texts.end()) {
        it = texts.emplace(megabytes, testsupport::GenerateSnapshot(testsupport::ShapeForSize(megabytes * kMegabyte)))
                 .first;
    }
    return it->second;
}

void CountBytes(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / kMegabyte;
}

// Heap bytes in use (every block comes from the heap, see main).
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// What a loaded result holds once its load is done, per byte of input: the heap in use after make()
// above what was in use before, with the result still alive (what the load needed only while it
// ran, such as the wide text, freed).
template <typename Make>
void CountHeld(benchmark::State& state, const std::string& text, const Make& make)
{
    const std::size_t before = HeapInUse();
    const auto result = make();
    const std::size_t after = HeapInUse();
    benchmark::DoNotOptimize(result.get());
    state.counters["held/B"] =
        static_cast<double>(after > before ? after - before : 0) / static_cast<double>(text.size());
}

// As a load reads a snapshot file's bytes: converted as the cache reader converts them, then parsed.
std::unique_ptr<GdlTree> ParseTree(const std::string& text)
{
    SnapshotText wide;
    if (!SnapshotTextFromUtf8(text, wide)) {
        return nullptr;
    }
    return GdlTree::Parse(wide.View());
}

void LoadTree(benchmark::State& state, std::size_t megabytes)
{
    const std::string& text = Snapshot(megabytes);
    for (auto _ : state) {
        std::unique_ptr<GdlTree> tree = ParseTree(text);
        if (!tree) {
            state.SkipWithError("the tree reader refused the snapshot");
            return;
        }
        benchmark::DoNotOptimize(tree.get());
    }
    CountBytes(state, text);
    CountHeld(state, text, [&] { return ParseTree(text); });
}

void LoadLibxml2(benchmark::State& state, std::size_t megabytes)
{
    const std::string& text = Snapshot(megabytes);
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc) {
            state.SkipWithError("libxml2 refused the snapshot");
            return;
        }
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    CountBytes(state, text);
}

void LoadPugixml(benchmark::State& state, std::size_t megabytes)
{
    const std::string& text = Snapshot(megabytes);
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        if (!result) {
            state.SkipWithError("pugixml refused the snapshot");
            return;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    CountBytes(state, text);
    CountHeld(state, text, [&] {
        auto doc = std::make_unique<pugi::xml_document>();
        doc->load_buffer(text.data(), text.size());
        return doc;
    });
}

IXMLDOMDocument2* NewDocument()
{
    IXMLDOMDocument2* doc = nullptr;
    CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                     reinterpret_cast<void**>(&doc));
    return doc;
}

// The bytes of a snapshot as the stand-in document reads them: from an XMLStream.
HRESULT LoadDocument(IXMLDOMDocument2* doc, XMLStream* stream)
{
    LARGE_INTEGER start;
    start.QuadPart = 0;
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ScopedVariant source = ScopedVariant::FromUnknown(stream);
    return doc->load(source.get(), nullptr);
}

XMLStream* StreamOver(const std::string& text)
{
    auto* stream = new XMLStream();
    stream->SetText(testsupport::Utf8ToUtf16(text).c_str());
    return stream;
}

void LoadDocumentBench(benchmark::State& state, std::size_t megabytes)
{
    const std::string& text = Snapshot(megabytes);
    XMLStream* stream = StreamOver(text);
    IXMLDOMDocument2* doc = NewDocument();
    for (auto _ : state) {
        if (LoadDocument(doc, stream) != S_OK) {
            state.SkipWithError("the stand-in document refused the snapshot");
            break;
        }
    }
    doc->Release();
    stream->Release();
    CountBytes(state, text);
}

struct Question {
    std::u16string feature;
    std::u16string option;  // empty: does the feature exist
    ScopedBstr xpath;
};

// Feature and option questions, three in eight of them for names that are not there: a quarter
// name an absent feature, an eighth an absent option of a feature that is there.
std::vector<Question> Questions(const GdlTree& tree)
{
    std::vector<Question> questions;
    questions.reserve(kLookups);
    const std::vector<std::u16string> features = tree.FeatureNames();
    for (int i = 0; questions.size() < static_cast<std::size_t>(kLookups); ++i) {
        Question q;
        q.feature = features[static_cast<std::size_t>(i * 7919) % features.size()];
        const std::vector<std::u16string> options = tree.GetFeatureOptions(q.feature).GetNames();
        switch (i % 4) {
        case 0:
            break;
        case 1:
            q.feature += u"Missing";
            break;
        default:
            q.option = options.empty() ? u"NONE" : options[static_cast<std::size_t>(i) % options.size()];
            if (i % 8 == 3) {
                q.option += u"_X";
            }
            break;
        }
        std::u16string expression = u"//gdl:SnapshotRoot/gdl:CONSTRUCT[@Instance='" + q.feature + u"']";
        if (!q.option.empty()) {
            expression += u"/gdl:CONSTRUCT[@Instance='" + q.option + u"']";
        }
        q.xpath = ScopedBstr(expression.c_str());
        questions.push_back(std::move(q));
    }
    return questions;
}

struct LookupFixture {
    std::unique_ptr<GdlTree> tree;
    std::vector<Question> questions;
};

const LookupFixture& Lookups()
{
    static LookupFixture fixture = [] {
        LookupFixture f;
        f.tree = GdlTree::Parse(testsupport::Utf8ToUtf16(Snapshot(kLookupSnapshotMegabytes)));
        if (f.tree) {
            f.questions = Questions(*f.tree);
        }
        return f;
    }();
    return fixture;
}

void TreeLookups(benchmark::State& state)
{
    const LookupFixture& fixture = Lookups();
    if (!fixture.tree) {
        state.SkipWithError("the tree reader refused the snapshot");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        for (const Question& q : fixture.questions) {
            const bool exists = q.option.empty() ? !fixture.tree->FindFeature(q.feature).name.empty()
                                                 : !fixture.tree->FindOption(q.feature, q.option).name.empty();
            found += exists ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLookups);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void XPathLookups(benchmark::State& state)
{
    const LookupFixture& fixture = Lookups();
    XMLStream* stream = StreamOver(Snapshot(kLookupSnapshotMegabytes));
    IXMLDOMDocument2* doc = NewDocument();
    ScopedBstr namespacesName(u"SelectionNamespaces");
    const std::u16string bindings = u"xmlns:gdl='" + std::u16string(kGdlNamespaceUri) + u"'";
    ScopedVariant namespaces = ScopedVariant::FromString(bindings.c_str());
    if (!fixture.tree || LoadDocument(doc, stream) != S_OK || doc->setProperty(namespacesName.get(), namespaces.get()) != S_OK) {
        state.SkipWithError("the stand-in document refused the snapshot");
    } else {
        int found = 0;
        for (auto _ : state) {
            for (const Question& q : fixture.questions) {
                IXMLDOMNode* node = nullptr;
                if (doc->selectSingleNode(q.xpath.get(), &node) == S_OK) {
                    ++found;
                    node->Release();
                }
            }
        }
        benchmark::DoNotOptimize(found);
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLookups);
        state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    }
    doc->Release();
    stream->Release();
}

// Collects the results while printing them as usual, then prints the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            Result& result = results_[run.run_name.function_name];
            result.seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            const auto held = run.counters.find("held/B");
            if (held != run.counters.end()) {
                result.heldPerByte = held->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSummary (wall time per load, the fastest and the median of the runs, each against pugixml's\n"
                    "same figure; held: heap bytes the result holds after its load per byte of input; MiB = 2^20 bytes)\n");
        std::printf("%-10s %-10s %10s %10s %10s %10s %10s %8s\n", "snapshot", "loader", "fastest ms", "median ms",
                    "MiB/s", "fastest/pg", "median/pg", "held/B");
        for (std::size_t megabytes : kSizes) {
            const double bytes = static_cast<double>(Snapshot(megabytes).size());
            char size[32];
            std::snprintf(size, sizeof(size), "%.1f MiB", bytes / kMegabyte);
            const auto pugi = results_.find(LoadName("pugixml", megabytes));
            for (const char* loader : kLoaders) {
                const auto it = results_.find(LoadName(loader, megabytes));
                if (it == results_.end()) {
                    continue;
                }
                const Result& result = it->second;
                const bool against = pugi != results_.end();
                std::printf("%-10s %-10s %10.2f %10.2f %10.1f %10.2f %10.2f", size, loader, result.Fastest() * 1e3,
                            result.Median() * 1e3, bytes / kMegabyte / result.Median(),
                            against ? result.Fastest() / pugi->second.Fastest() : 0.0,
                            against ? result.Median() / pugi->second.Median() : 0.0);
                if (result.heldPerByte >= 0) {
                    std::printf(" %8.2f", result.heldPerByte);
                }
                std::printf("\n");
            }
        }
        const auto tree = results_.find("Lookups/tree");
        const auto xpath = results_.find("Lookups/xpath");
        if (tree != results_.end() && xpath != results_.end()) {
            std::printf("\n%d lookups: tree %.3f ms, XPath %.1f ms, XPath/tree %.0fx\n", kLookups,
                        tree->second.Fastest() * 1e3, xpath->second.Fastest() * 1e3,
                        xpath->second.Fastest() / tree->second.Fastest());
        }
    }

    static constexpr std::size_t kSizes[] = {1, 10, 50};
    static constexpr const char* kLoaders[] = {"tree", "libxml2", "pugixml", "document"};
    static std::string LoadName(const char* loader, std::size_t megabytes)
    {
        return std::string("Load/") + loader + "/" + std::to_string(megabytes) + "MB";
    }

private:
    struct Result {
        std::vector<double> seconds;
        double heldPerByte = -1;  // not measured

        double Fastest() const { return *std::min_element(seconds.begin(), seconds.end()); }
        double Median() const {
            std::vector<double> sorted = seconds;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t n = sorted.size();
            return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        }
    };
    std::map<std::string, Result> results_;
};

void Register()
{
    using Loader = void (*)(benchmark::State&, std::size_t);
    const std::pair<const char*, Loader> loaders[] = {
        {"tree", LoadTree}, {"libxml2", LoadLibxml2}, {"pugixml", LoadPugixml}, {"document", LoadDocumentBench}};
    for (std::size_t megabytes : SummaryReporter::kSizes) {
        for (const auto& [name, loader] : loaders) {
            benchmark::RegisterBenchmark(SummaryReporter::LoadName(name, megabytes).c_str(), loader, megabytes)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(kRepetitions);
        }
    }
    benchmark::RegisterBenchmark("Lookups/tree", TreeLookups)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark("Lookups/xpath", XPathLookups)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every block comes from the heap and freed memory stays there, for every loader alike: left
    // to itself, glibc maps large blocks afresh or reuses the heap depending on what happened to be
    // freed before, and the page faults of a fresh mapping then land on one loader or another.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
