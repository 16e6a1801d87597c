/*
 * Writes the start of a PCL XL stream to the spool. In PCL XL the attributes come before the
 * operator that uses them, so the order of the calls is the order of the stream and must be kept:
 * session first, then data source, then the optional comment.
 */
#include "plugin/callbacks/xl_session_start.h"

#include "plugin/stream/pclxl_codes.h"
#include "plugin/stream/pclxl_spool_writers.h"

namespace {

constexpr BYTE kMeasureInch = 0;
constexpr BYTE kErrorReportBackChannelAndPage = 6;
constexpr BYTE kSourceTypeDefault = 0;
constexpr BYTE kDataOrgBinaryLowByteFirst = 1;

}  // namespace

void XlBeginSession(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, WORD xResolution, WORD yResolution,
                    bool noComment)
{
    XlSpoolAttrUInt16Xy(pdevobj, adapter, xlattr::UnitsPerMeasure, xResolution, yResolution);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::Measure, kMeasureInch);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::ErrorReport, kErrorReportBackChannelAndPage);
    XlSpoolOperator(pdevobj, adapter, xlop::BeginSession);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::SourceType, kSourceTypeDefault);
    XlSpoolAttrUByte(pdevobj, adapter, xlattr::DataOrg, kDataOrgBinaryLowByteFirst);
    XlSpoolOperator(pdevobj, adapter, xlop::OpenDataSource);
    if (!noComment) {
        // The size is less one to keep the string's terminator out of the stream.
        XlSpoolAttrUByteArray(pdevobj, adapter, xlattr::CommentData, kXlSessionComment, sizeof kXlSessionComment - 1);
        XlSpoolOperator(pdevobj, adapter, xlop::Comment);
    }
}
