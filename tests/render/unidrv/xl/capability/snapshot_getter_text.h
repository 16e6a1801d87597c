// Small snapshot texts for the getter tests: the root in the GDL namespace, features, options and
// attributes, and the sample snapshot read from the samples folder.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "common/text/utf8_strings.h"
#include "support/paths.h"
#include "win/gdl_namespace.h"

namespace gettertest {

inline std::u16string SnapshotText(const std::u16string& body)
{
    return std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SnapshotRoot xmlns=\"") + kGdlNamespaceUri +
           u"\">\n" + body + u"</SnapshotRoot>\n";
}

// name is given with its star.
inline std::u16string Attribute(const std::u16string& name, const std::u16string& value)
{
    return u"<GDL_ATTRIBUTE Name=\"" + name + u"\">" + value + u"</GDL_ATTRIBUTE>\n";
}

inline std::u16string Option(const std::u16string& instance, const std::u16string& body = u"")
{
    return u"<CONSTRUCT Name=\"*Option\" Instance=\"" + instance + u"\">\n" + body + u"</CONSTRUCT>\n";
}

inline std::u16string Feature(const std::u16string& instance, const std::u16string& body = u"")
{
    return u"<CONSTRUCT Name=\"*Feature\" Instance=\"" + instance + u"\">\n" + body + u"</CONSTRUCT>\n";
}

// A sample snapshot of the samples folder, the first printer's by default.
inline std::u16string SampleSnapshotText(const char* file = "quendal_ql4200dn.gdl")
{
    std::ifstream sample(testsupport::SamplesDir() / "snapshot" / file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()};
    return Utf8ToWideString(bytes.c_str());
}

}  // namespace gettertest
