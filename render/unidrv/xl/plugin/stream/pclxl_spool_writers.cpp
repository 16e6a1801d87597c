/*
 * Sends single PCL XL elements straight to the spool stream. Each public writer builds a
 * short-lived sink around the device and adapter, lets the encoder push the element's bytes into
 * it, and has Finish merge the encoder's verdict with the write results into one HRESULT. No state
 * outlives a call, so elements reach the stream in the order the writers are called.
 */
#include "plugin/stream/pclxl_spool_writers.h"

#include "plugin/device/driver_helper_adapter.h"
#include "plugin/stream/pclxl_encoder.h"

namespace {

class SpoolSink final : public XlByteSink {
public:
    SpoolSink(PDEVOBJ pdevobj, DriverHelperAdapter* adapter) : pdevobj_(pdevobj), adapter_(adapter) {}

    // The size is ignored because nothing is reserved here. Put uses the adapter without a check,
    // so it relies on this refusal coming first; the stored E_FAIL is what Finish later answers.
    bool BeginElement(std::size_t) override
    {
        if (adapter_ == nullptr) {
            result_ = E_FAIL;
            return false;
        }
        return true;
    }

    void Put(const BYTE* bytes, std::size_t count) override
    {
        DWORD written = 0;
        const HRESULT hr = adapter_->DrvWriteSpoolBuf(pdevobj_, const_cast<BYTE*>(bytes),
                                                      static_cast<DWORD>(count), &written);
        // Once a write has failed its code is kept, though later bytes are still sent: results
        // S_OK, E_FAIL, S_OK end as E_FAIL.
        if (!failed_) {
            result_ = hr;
            failed_ = FAILED(hr);
        }
    }

    HRESULT Finish(bool encoded) const
    {
        // A refusal with no failure on record came from the encoder itself, so success must not be
        // answered; a missing adapter keeps its E_FAIL.
        if (!encoded && SUCCEEDED(result_)) {
            return E_INVALIDARG;
        }
        return result_;
    }

private:
    PDEVOBJ pdevobj_;
    DriverHelperAdapter* adapter_;
    HRESULT result_ = S_OK;
    bool failed_ = false;
};

}  // namespace

HRESULT XlSpoolOperator(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE op)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeOperator(sink, op));
}

HRESULT XlSpoolAttrUByte(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, BYTE value)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeAttrUByte(sink, attr, value));
}

HRESULT XlSpoolAttrUInt16(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, WORD value)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeAttrUInt16(sink, attr, value));
}

HRESULT XlSpoolAttrUInt16Xy(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, WORD x, WORD y)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeAttrUInt16Xy(sink, attr, x, y));
}

HRESULT XlSpoolAttrSInt16Xy(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, SHORT x, SHORT y)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeAttrSInt16Xy(sink, attr, x, y));
}

HRESULT XlSpoolAttrUByteArray(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, BYTE attr, const char* text,
                              std::size_t count)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeAttrUByteArray(sink, attr, reinterpret_cast<const BYTE*>(text), count));
}

HRESULT XlSpoolDataLength(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, DWORD byteCount)
{
    SpoolSink sink(pdevobj, adapter);
    return sink.Finish(XlEncodeDataLength(sink, byteCount));
}
