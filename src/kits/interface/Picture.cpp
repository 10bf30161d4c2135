#include "kits/interface/Picture.h"

#include "kits/interface/View.h"
#include "kits/interface/display/PictureData.h"

BPicture::BPicture() : fData(std::make_shared<display::PictureData>()) {}

// Copies share nothing: recording into one leaves the other alone.
BPicture::BPicture(const BPicture& other)
    : fData(std::make_shared<display::PictureData>(*other.fData))
{
}

BPicture& BPicture::operator=(const BPicture& other)
{
    if (this != &other)
        fData = std::make_shared<display::PictureData>(*other.fData);
    return *this;
}

BPicture::~BPicture() = default;

int32 BPicture::CountOperations() const
{
    return static_cast<int32>(fData->ops.size());
}

// Playing is the view's: see BView::Perform.
