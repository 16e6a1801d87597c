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

class ModelBuilder {
public:
    explicit ModelBuilder(JobModel& model) : model_(model) {}

    // `end`: where the stream's data stops, for the fault of a stream that leaves a page or a
    // session open.
    void AddStream(std::span<const Operator> operators, std::size_t end) {
        session_ = nullptr;
        page_ = nullptr;
        for (const Operator& op : operators) Add(op);
        if (page_) {
            Unclosed(end, "the PCL XL stream ends inside page " + std::to_string(page_->number) + " (no EndPage)");
        } else if (session_ && session_->begin && !session_->end) {
            Unclosed(end, "the PCL XL stream ends inside a session (no EndSession)");
        }
    }

    void AddStreamCut(std::span<const Operator> operators) {
        session_ = nullptr;
        page_ = nullptr;
        for (const Operator& op : operators) Add(op);
    }

private:
    void Add(const Operator& op) {
        if (op.name == "BeginSession") {
            if (session_) Problem(op, "BeginSession inside a session");
            ClosePage(op, "BeginSession");
            model_.sessions.emplace_back();
            session_ = &model_.sessions.back();
            session_->begin = op;
        } else if (op.name == "EndSession") {
            ClosePage(op, "EndSession");
            if (!session_ || !session_->begin) {
                Problem(op, "EndSession without BeginSession");
                Session& session = OpenSession();
                session.end = op;
            } else {
                session_->end = op;
            }
            session_ = nullptr;
        } else if (op.name == "BeginPage") {
            ClosePage(op, "BeginPage");
            Session& session = OpenSession();
            session.pages.emplace_back();
            page_ = &session.pages.back();
            page_->number = ++pageCount_;
            page_->begin = op;
            inSetup_ = true;
        } else if (op.name == "EndPage") {
            if (!page_) {
                Problem(op, "EndPage without BeginPage");
                OpenSession().operators.push_back(op);
            } else {
                page_->end = op;
                page_ = nullptr;
            }
        } else if (page_) {
            inSetup_ = inSetup_ && IsPageSetup(op);
            if (inSetup_) page_->setup.push_back(op);
            page_->body.push_back(op);
        } else {
            OpenSession().operators.push_back(op);
        }
    }

    Session& OpenSession() {
        if (!session_) {
            model_.sessions.emplace_back();
            session_ = &model_.sessions.back();
        }
        return *session_;
    }

    void ClosePage(const Operator& op, std::string_view what) {
        if (!page_) return;
        Problem(op, std::string(what) + " inside page " + std::to_string(page_->number));
        page_ = nullptr;
    }

    void Problem(const Operator& op, std::string message) {
        model_.problems.push_back(ModelProblem{op.offset, std::move(message)});
    }

    void Unclosed(std::size_t end, std::string message) {
        if (!model_.unclosed) model_.unclosed = ModelProblem{end, std::move(message)};
    }

    JobModel& model_;
    // Sessions and pages live in vectors that grow; the pointers are taken again after each growth.
    Session* session_ = nullptr;
    Page* page_ = nullptr;
    bool inSetup_ = false;
    int pageCount_ = 0;
};

void AppendAttributes(std::string& out, const Operator& op) {
    for (const Attribute& attribute : op.attributes) {
        if (out.back() != ' ') out += ", ";
        out += FormatAttribute(attribute);
    }
}

}  // namespace

const Attribute* Page::Find(std::string_view name) const {
    if (const Attribute* found = begin.Find(name)) return found;
    for (const Operator& op : setup) {
        if (const Attribute* found = op.Find(name)) return found;
    }
    return end ? end->Find(name) : nullptr;
}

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
        // A stream that a read fault cut short is reported by that fault.
        if (!stream.stoppedByError) {
            builder.AddStream(stream.operators, stream.end);
        } else {
            builder.AddStreamCut(stream.operators);
        }
    }
    return model;
}

JobModel BuildJobModel(std::span<const Operator> operators) {
    JobModel model;
    ModelBuilder builder(model);
    std::size_t end = 0;
    if (!operators.empty()) {
        const Operator& last = operators.back();
        end = last.data ? last.data->dataOffset + last.data->length : last.offset + 1;
    }
    builder.AddStream(operators, end);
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
