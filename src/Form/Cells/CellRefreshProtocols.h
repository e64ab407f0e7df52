#pragma once
// Refreshes a visible cell takes without a reload: the location indicator of
// name and address cells, and the upload progress of audio and video cells.
// The cell modules adopt them.

namespace plexora {

class CompositeFieldViewProtocol;

class LocationInfoProtocol {
public:
    virtual ~LocationInfoProtocol();
    virtual void reloadLocationInfo(const CompositeFieldViewProtocol* viewModel) = 0;
};

class MediaProgressProtocol {
public:
    virtual ~MediaProgressProtocol();
    virtual void setProgress(float progress) = 0;
};

}  // namespace plexora
