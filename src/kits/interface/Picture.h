// A recorded sequence of drawing: what a view drew between BeginPicture and EndPicture,
// replayed by DrawPicture at any place of any view.
#pragma once

#include "platform/SupportDefs.h"

#include <memory>

namespace display {
struct PictureData;
}

class BPicture {
public:
    BPicture();
    BPicture(const BPicture& other);
    BPicture& operator=(const BPicture& other);
    virtual ~BPicture();

    // The number of recorded operations.
    int32 CountOperations() const;

private:
    friend class BView;

    std::shared_ptr<display::PictureData> fData;
};
