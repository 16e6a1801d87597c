/*
 * Turns the flat operator lists of a read spool file into sessions and pages, and answers
 * questions about them. BuildJobModel hands the streams, in file order, to one ModelBuilder, which
 * sorts operators by name and keeps two pointers, to the open session and the open page, as its
 * state. ReadJob must read the spool before it can model it. The model holds copies of the
 * operators, and the lookups return pointers into the model, good only while it lives unchanged.
 */
#include "pxl/job_model.h"

#include <array>

#include "pxl/value_format.h"

namespace pxl {
namespace {

constexpr std::array<std::string_view, 4> kPageSetupOperators{
    "SetPageOrigin", "SetPageRotation", "SetPageScale", "SetPageDefaultCTM"};

bool IsPageSetup(const Operator& op) {
    for (std::string_view name : kPageSetupOperators) {
        if (op.name == name) return true;
    }
    return false;
}

// Sessions and pages of the operators, which the reader has found to nest (it stops at the first
// that does not): a page outside any session gets a session without BeginSession.
class ModelBuilder {
public:
    explicit ModelBuilder(JobModel& model) : model_(model) {}

    // Both pointers start null, so a session or page left open by one stream does not run on into
    // the next. pageCount_ is kept: after a stream of 3 pages, the next stream's first page is
    // number 4.
    void AddStream(std::span<const Operator> operators) {
        session_ = nullptr;
        page_ = nullptr;
        for (const Operator& op : operators) Add(op);
    }

private:
    // The begin and end names are tested first; of the rest, an open page takes the operator
    // before the session can. An end operator with nothing open leaves no trace in the model.
    void Add(const Operator& op) {
        if (op.name == "BeginSession") {
            model_.sessions.emplace_back();
            session_ = &model_.sessions.back();
            session_->begin = op;
        } else if (op.name == "EndSession") {
            if (session_) session_->end = op;
            session_ = nullptr;
        } else if (op.name == "BeginPage") {
            Session& session = OpenSession();
            session.pages.emplace_back();
            page_ = &session.pages.back();
            page_->number = ++pageCount_;
            page_->begin = op;
            inSetup_ = true;
        } else if (op.name == "EndPage") {
            if (page_) page_->end = op;
            page_ = nullptr;
        } else if (page_) {
            // The first other operator closes the set-up until the next BeginPage. After
            // SetPageScale, SetColorSpace, SetPageOrigin, setup holds only SetPageScale, while
            // body holds all three.
            inSetup_ = inSetup_ && IsPageSetup(op);
            if (inSetup_) page_->setup.push_back(op);
            page_->body.push_back(op);
        } else {
            OpenSession().operators.push_back(op);
        }
    }

    // A session started here has no `begin`, and a BeginSession that comes later adds a session of
    // its own instead of filling this one in.
    Session& OpenSession() {
        if (!session_) {
            model_.sessions.emplace_back();
            session_ = &model_.sessions.back();
        }
        return *session_;
    }

    JobModel& model_;
    // Sessions and pages live in vectors that grow; the pointers are taken again after each growth.
    Session* session_ = nullptr;
    Page* page_ = nullptr;
    bool inSetup_ = false;
    int pageCount_ = 0;
};

// `out` must not be empty, because its last character decides about the comma: the space in "page
// 1: " means that no attribute has been written yet.
void AppendAttributes(std::string& out, const Operator& op) {
    for (const Attribute& attribute : op.attributes) {
        if (out.back() != ' ') out += ", ";
        out += FormatAttribute(attribute);
    }
}

}  // namespace

// Body operators past the set-up are not searched, so an attribute that only one of them carries
// gives null.
const Attribute* Page::Find(std::string_view name) const {
    if (const Attribute* found = begin.Find(name)) return found;
    for (const Operator& op : setup) {
        if (const Attribute* found = op.Find(name)) return found;
    }
    return end ? end->Find(name) : nullptr;
}

// The pointers lead into `body`, so they end with this page or with a change to that vector.
std::vector<const Operator*> Page::OperatorsNamed(std::string_view name) const {
    std::vector<const Operator*> found;
    for (const Operator& op : body) {
        if (op.name == name) found.push_back(&op);
    }
    return found;
}

std::string Page::Summary() const {
    std::string out = "page " + std::to_string(number) + ": ";
    AppendAttributes(out, begin);
    for (const Operator& op : setup) AppendAttributes(out, op);
    if (end) AppendAttributes(out, *end);
    // Without any attribute the space after the colon is still last: "page 3: " becomes "page 3:".
    if (out.back() == ' ') out.pop_back();
    return out;
}

std::string Page::Summary(const std::vector<std::string_view>& names) const {
    std::string out = "page " + std::to_string(number) + ":";
    bool first = true;
    for (std::string_view name : names) {
        out += first ? " " : ", ";
        first = false;
        const Attribute* attribute = Find(name);
        out += attribute ? FormatAttribute(*attribute) : std::string(name) + "=absent";
    }
    return out;
}

// Neither the pages nor EndSession are searched.
const Attribute* Session::Find(std::string_view name) const {
    if (begin) {
        if (const Attribute* found = begin->Find(name)) return found;
    }
    for (const Operator& op : operators) {
        if (const Attribute* found = op.Find(name)) return found;
    }
    return nullptr;
}

const Operator* Session::FindOperator(std::string_view name) const {
    for (const Operator& op : operators) {
        if (op.name == name) return &op;
    }
    return nullptr;
}

std::size_t JobModel::PageCount() const {
    std::size_t count = 0;
    for (const Session& session : sessions) count += session.pages.size();
    return count;
}

// Numbers run on across sessions, so every session is searched; 0 and negative numbers find
// nothing.
const Page* JobModel::GetPage(int number) const {
    for (const Session& session : sessions) {
        for (const Page& page : session.pages) {
            if (page.number == number) return &page;
        }
    }
    return nullptr;
}

std::vector<std::string> JobModel::PageSummaries() const {
    std::vector<std::string> summaries;
    for (const Session& session : sessions) {
        for (const Page& page : session.pages) summaries.push_back(page.Summary());
    }
    return summaries;
}

JobModel BuildJobModel(const SpoolFile& file) {
    JobModel model;
    ModelBuilder builder(model);
    for (const XlStream& stream : file.streams) {
        builder.AddStream(stream.operators);
        if (stream.unclosed && !model.unclosed) model.unclosed = stream.unclosed;
    }
    // Other kinds of fault do not enter the model; a caller finds them in SpoolFile::error.
    if (file.error && file.error->kind == ErrorKind::OperatorNesting) {
        model.problems.push_back(ModelProblem{file.error->offset, file.error->message});
    }
    return model;
}

Job ReadJob(std::string_view bytes) {
    Job job;
    job.spool = ReadSpool(bytes);
    job.model = BuildJobModel(job.spool);
    return job;
}

Job ReadJob(std::span<const std::uint8_t> bytes) {
    Job job;
    job.spool = ReadSpool(bytes);
    job.model = BuildJobModel(job.spool);
    return job;
}

}  // namespace pxl
