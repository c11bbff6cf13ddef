#pragma once

namespace TamselExtra
{

class PreviewGenerator;

/// Implemented by components of a photographed object that change for the shot and back.
class IPreviewComponent
{
  public:
    virtual ~IPreviewComponent() = default;
    virtual void OnPreviewCapturing(PreviewGenerator& preview) = 0;
    virtual void OnPreviewCaptured(PreviewGenerator& preview) = 0;
};

} // namespace TamselExtra
