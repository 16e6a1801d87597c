// Sessions and pages of a read job, for assertions such as
// "page 1: MediaSource=5, DuplexPageMode=1".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pxl/spool_reader.h"
#include "pxl/xl_elements.h"
#include "pxl/xl_nesting.h"

namespace pxl {

struct Page {
    int number = 0;                // counted from 1 over the whole file
    Operator begin;                // BeginPage with its attributes (media, source, duplex, ...)
    std::vector<Operator> setup;   // SetPageOrigin, SetPageRotation, SetPageScale, SetPageDefaultCTM right after BeginPage
    std::vector<Operator> body;    // every operator between BeginPage and EndPage, the set-up ones included
    std::optional<Operator> end;   // EndPage; absent when the stream stops inside the page

    // The attribute of BeginPage, else of a set-up operator, else of EndPage; null when none has it.
    const Attribute* Find(std::string_view name) const;
    // Operators of the body with that name, in order.
    std::vector<const Operator*> OperatorsNamed(std::string_view name) const;
    // "page 1: MediaSource=5, DuplexPageMode=1, CustomMediaSize=(2159, 2794), ..., PageCopies=1":
    // the attributes of BeginPage, the set-up operators and EndPage, in stream order.
    std::string Summary() const;
    // Only the named attributes, in the order given; a missing one shows as "Name=absent".
    std::string Summary(const std::vector<std::string_view>& names) const;
};

struct Session {
    std::optional<Operator> begin;    // BeginSession; absent for operators found outside any session
    std::vector<Operator> operators;  // the session's operators outside its pages, in order
    std::vector<Page> pages;
    std::optional<Operator> end;      // EndSession

    // The attribute of BeginSession, else of the first session-level operator that has it.
    const Attribute* Find(std::string_view name) const;
    const Operator* FindOperator(std::string_view name) const;
};

struct JobModel {
    std::vector<Session> sessions;
    // A page inside a page, EndPage without BeginPage and the like: the fault where the reader
    // stopped (SpoolFile::error), when it is one of these.
    std::vector<ModelProblem> problems;
    // The first stream that ends with a page or a session still open, at the offset where it
    // ends: the job is incomplete.
    std::optional<ModelProblem> unclosed;

    std::size_t PageCount() const;
    const Page* GetPage(int number) const;  // counted from 1; null when there is no such page
    std::vector<std::string> PageSummaries() const;
};

JobModel BuildJobModel(const SpoolFile& file);

// A file read and modelled in one step.
struct Job {
    SpoolFile spool;
    JobModel model;
};
Job ReadJob(std::string_view bytes);
Job ReadJob(std::span<const std::uint8_t> bytes);

}  // namespace pxl
