// A device with own drawing switched on, for the drawing tests: the hooks' device (EnablePDEV
// with stand-in Unidrv functions) at 600 dpi in colour, the TrueTypeFormat option answered, and
// the page buffer read back as PCL XL.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "hooks_fixture.h"
#include "plugin/device/xl_pdev.h"
#include "pxl/xl_stream_parser.h"
#include "xl_read_back.h"

namespace drawingtest {

using Bytes = std::vector<BYTE>;

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class DrawingTest : public hookstest::HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        pdev().ownDrawing = 1;
        pdev().resolutionDpi = 600;
        pdev().isMono = 0;
        pdev().shadingPercent = 0;
        pdev().xlBufferLength = 0;
        helper_.settings["TrueTypeFormat"] = "TRUETYPE";
    }

    Bytes Pending() { return Bytes(pdev().xlBuffer, pdev().xlBuffer + pdev().xlBufferLength); }
    void ClearPending() { pdev().xlBufferLength = 0; }

    // The page buffer read back; a reading fault, or bytes left over, fail the test. The operators
    // stay valid until the next call.
    const std::vector<pxl::Operator>& Operators() { return reader_.Read(Pending()); }

    // The embedded data of an operator from the last Operators() call.
    Bytes DataOf(const pxl::Operator& op) const { return reader_.DataOf(op); }

    static std::string Names(const std::vector<pxl::Operator>& operators)
    {
        return xlreadback::OperatorNames(operators);
    }

    static std::vector<const pxl::Operator*> Named(const std::vector<pxl::Operator>& operators,
                                                   std::string_view name)
    {
        return xlreadback::OperatorsNamed(operators, name);
    }

    // The first operator of that name. When there is none the test fails there, naming the
    // operator, and goes on with an empty operator instead of crashing.
    static const pxl::Operator& First(const std::vector<pxl::Operator>& operators, std::string_view name,
                                      std::source_location where = std::source_location::current())
    {
        const std::vector<const pxl::Operator*> found = Named(operators, name);
        if (found.empty()) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no " << name << " operator";
            static const pxl::Operator none{};
            return none;
        }
        return *found.front();
    }

    static std::size_t Count(const std::vector<pxl::Operator>& operators, std::string_view name)
    {
        return Named(operators, name).size();
    }

    // The attribute's elements; empty when the operator lacks it.
    static std::vector<double> Elements(const pxl::Operator& op, const char* attribute)
    {
        const pxl::Attribute* found = op.Find(attribute);
        return found != nullptr ? found->value.elements : std::vector<double>{};
    }

    static std::string TypeOf(const pxl::Operator& op, const char* attribute)
    {
        const pxl::Attribute* found = op.Find(attribute);
        return found != nullptr ? std::string(found->value.TypeName()) : std::string("<none>");
    }

private:
    xlreadback::OperatorReader reader_;
};

}  // namespace drawingtest
