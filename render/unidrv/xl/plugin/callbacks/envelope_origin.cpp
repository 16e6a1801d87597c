/*
 * Turns the gaps between the largest envelope and the paper in use into the x and y offset of the
 * page. The feed type gives a side, and comparing the caller's rotation with the feed's own picks
 * the straight or the turned case. Each case then takes none, half or all of a gap, scaled to the
 * resolution of its axis.
 */
#include "plugin/callbacks/envelope_origin.h"

#include "win/arith.h"

namespace {

enum class Feed { Centre, Right, Left };

Feed FeedSide(LONG feedType)
{
    switch (feedType) {
    case 1:
    case 4:
        return Feed::Right;
    case 2:
    case 5:
        return Feed::Left;
    default:
        return Feed::Centre;
    }
}

bool IsRotatedFeed(LONG feedType) { return feedType >= 3 && feedType <= 5; }

}  // namespace

EnvelopeOrigin ComputeEnvelopeOrigin(const EnvelopeOriginInput& in)
{
    // With 1200 units per inch and 600 dots per inch, a gap of 300 gives 150 dots.
    auto X = [&](LONG v) { return MulDiv(v, in.xResolution, in.units); };
    auto Y = [&](LONG v) { return MulDiv(v, in.yResolution, in.units); };
    const LONG dW = in.widthGap;
    const LONG dH = in.heightGap;
    const LONG halfW = dW / 2;
    // Feed type 4 with a rotated page is straight; feed type 4 without rotation is not.
    const bool straight = in.rotated == IsRotatedFeed(in.feedType);

    LONG x = 0;
    LONG y = 0;
    switch (FeedSide(in.feedType)) {
    case Feed::Centre:
        if (straight) {
            x = in.landscape ? X(dH) : X(halfW);
            y = in.landscape ? Y(halfW) : 0;
        } else {
            x = in.landscape ? 0 : X(halfW);
            y = in.landscape ? Y(halfW) : Y(dH);
        }
        break;
    case Feed::Right:
        if (straight) {
            x = in.landscape ? X(dH) : X(dW);
            y = in.landscape ? Y(dW) : 0;
        } else {
            x = 0;
            y = in.landscape ? 0 : Y(dH);
        }
        break;
    case Feed::Left:
        if (straight) {
            x = in.landscape ? X(dH) : 0;
            y = 0;
        } else {
            x = in.landscape ? 0 : X(dW);
            y = in.landscape ? Y(dW) : Y(dH);
        }
        break;
    }
    return EnvelopeOrigin{static_cast<SHORT>(x), static_cast<SHORT>(y)};
}
