// JPEG images for the printer, as the Blt and device-support hooks use them: the check of a JPEG
// that a caller hands through, the PCL XL image that carries JPEG bytes, and the compression of
// 24- and 32-bit bitmaps into JPEG.
#pragma once

#include "plugin/images/jpeg_encoder.h"
#include "plugin/images/jpeg_image_writer.h"
#include "plugin/images/jpeg_pass_through.h"
