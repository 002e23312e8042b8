// Composing a top-level window's picture from its own pixels and those of its children.
#include "host/user/composition.h"

#include <algorithm>

#include "host/user/window_manager.h"

namespace host {
namespace {

// One window's pixels placed in the top-level client area, clipped by its ancestors.
struct Layer {
    std::shared_ptr<Surface> surface;
    int width;
    int height;
    POINT origin;  // of its client area, in top-level client coordinates
    RECT clip;     // in top-level client coordinates
};

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

void collect_layers(WindowManager& wm, Window& window, POINT root_origin, RECT clip,
                    std::vector<Layer>& layers) {
    RECT client = client_on_screen(wm, window);
    POINT origin{client.left - root_origin.x, client.top - root_origin.y};
    int width = client_width(window);
    int height = client_height(window);
    clip = intersect(clip, RECT{origin.x, origin.y, origin.x + width, origin.y + height});
    layers.push_back(Layer{window.surface, width, height, origin, clip});
    // Children are kept front to back; paint from the back.
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        if ((*it)->visible_flag()) collect_layers(wm, **it, root_origin, clip, layers);
    }
}

void paint_layer(const Layer& layer, ComposedPixels& out) {
    std::lock_guard lock(layer.surface->mutex);
    layer.surface->fit(layer.width, layer.height);
    for (int y = layer.clip.top; y < layer.clip.bottom; ++y) {
        const uint32_t* row =
            layer.surface->pixels.data() + static_cast<size_t>(y - layer.origin.y) * layer.width;
        std::copy(row + (layer.clip.left - layer.origin.x),
                  row + (layer.clip.right - layer.origin.x),
                  out.pixels.begin() + static_cast<size_t>(y) * out.width + layer.clip.left);
    }
}

}  // namespace

ComposedPixels compose_client_pixels(HWND top_level) {
    std::vector<Layer> layers;
    ComposedPixels out;
    {
        WindowManager& wm = window_manager();
        std::lock_guard lock(wm.mutex);
        Window* root = find_window(wm, top_level);
        if (root == nullptr) return out;
        RECT client = client_on_screen(wm, *root);
        out.width = client_width(*root);
        out.height = client_height(*root);
        collect_layers(wm, *root, POINT{client.left, client.top}, RECT{0, 0, out.width, out.height},
                       layers);
    }
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (const Layer& layer : layers) {
        if (layer.clip.left < layer.clip.right && layer.clip.top < layer.clip.bottom) {
            paint_layer(layer, out);
        }
    }
    return out;
}

}  // namespace host
