// How source trays and output bins face, and whether the feed direction is reversed. The tree
// layer reads the display names of the feature's options in order, and the first that is one of
// the two words decides; the document layer reads only the keyword of the feature's first option.
#include <optional>
#include <string>
#include <string_view>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"

namespace {

struct FacingQuestion {
    const char* feature;
    std::u16string_view trueWord;   // the display name (document: first keyword) that means yes
    std::u16string_view falseWord;  // the display name that means no (tree only)
};

constexpr FacingQuestion kSourceTray = {"SourceTrayFacing", u"Up", u"Down"};
constexpr FacingQuestion kOutputBin = {"OutputBinFacing", u"Up", u"Down"};
constexpr FacingQuestion kFeedDirection = {"FeedDirection", u"Reversed", u"NotReversed"};

BOOL AnswerFromTree(GdlSnapshot& snapshot, const GdlTree& tree, const FacingQuestion& question)
{
    for (const auto& option : tree.GetFeatureOptions(TreeKeyword(question.feature)).Nodes()) {
        const std::u16string name = snapshot.GetNodeDisplayName(*option);
        if (name == question.trueWord) {
            return TRUE;
        }
        if (name == question.falseWord) {
            return FALSE;
        }
    }
    return FALSE;
}

BOOL AnswerFromDocument(IXMLDOMDocument2* document, const FacingQuestion& question)
{
    const std::optional<std::u16string> expression =
        AppendStep(DocumentFeaturePath(question.feature), std::u16string(u"/gdl:CONSTRUCT[@Name='*Option']/@Instance"));
    if (document == nullptr || !expression) {
        return FALSE;
    }
    const DocumentText keyword = SelectDocumentText(document, *expression);
    return keyword.result == S_OK && keyword.isText && EqualsIgnoringAsciiCase(keyword.text, question.trueWord);
}

}  // namespace

BOOL GdlSnapshotBase::IsSourceTrayFaceUp()
{
    return AnswerFromDocument(document, kSourceTray);
}

BOOL GdlSnapshotBase::IsOutputBinFaceUp()
{
    return AnswerFromDocument(document, kOutputBin);
}

BOOL GdlSnapshotBase::IsFeedDirectionReversed()
{
    return AnswerFromDocument(document, kFeedDirection);
}

BOOL GdlSnapshot::IsSourceTrayFaceUp()
{
    return tree == nullptr ? GdlSnapshotBase::IsSourceTrayFaceUp() : AnswerFromTree(*this, *tree, kSourceTray);
}

BOOL GdlSnapshot::IsOutputBinFaceUp()
{
    return tree == nullptr ? GdlSnapshotBase::IsOutputBinFaceUp() : AnswerFromTree(*this, *tree, kOutputBin);
}

BOOL GdlSnapshot::IsFeedDirectionReversed()
{
    return tree == nullptr ? GdlSnapshotBase::IsFeedDirectionReversed() : AnswerFromTree(*this, *tree, kFeedDirection);
}
