-- N bunnies of one image moving and bouncing, drawn through one SpriteBatch, or with
-- "draws" as a plain love.graphics.draw each (which LÖVE batches itself).
-- Arguments: image path, N, warm-up frames, measured frames[, "draws"]. Prints the main
-- thread's processor time and the wall time per measured frame, and the part spent
-- drawing (for plain draws that includes the draw calls).
local W, H, DT = 1280, 720, 1 / 120
local abs = math.abs

local function threadNs()
    local f = io.open("/proc/thread-self/schedstat", "r")
    local ns = f:read("*n")
    f:close()
    return ns
end

function love.errorhandler(message)
    print(message)
    os.exit(1)
end

function love.run()
    local file = assert(io.open(arg[2], "rb"))
    local bytes = file:read("*a")
    file:close()
    local image = love.graphics.newImage(love.filesystem.newFileData(bytes, "bunny.png"))
    local n, warm, frames = tonumber(arg[3]), tonumber(arg[4]), tonumber(arg[5])
    local draws = arg[6] == "draws"
    local w, h = image:getDimensions()
    local batch = love.graphics.newSpriteBatch(image, n, "stream")
    local x, y, vx, vy = {}, {}, {}, {}
    for i = 0, n - 1 do
        x[i], y[i] = i * 37 % W, i * 53 % H
        vx[i], vy[i] = (i % 7 - 3) * 20, (i % 5 - 2) * 20
        batch:add(x[i], y[i])
    end
    local cpu0, wall0, draw = 0, 0, 0
    for frame = 1, warm + frames do
        if frame == warm + 1 then cpu0, wall0, draw = threadNs(), love.timer.getTime(), 0 end
        love.event.pump()
        for _ in love.event.poll() do end
        for i = 0, n - 1 do
            local px, py = x[i] + vx[i] * DT, y[i] + vy[i] * DT
            if px < 0 then vx[i] = abs(vx[i]) end
            if px > W - w then vx[i] = -abs(vx[i]) end
            if py < 0 then vy[i] = abs(vy[i]) end
            if py > H - h then vy[i] = -abs(vy[i]) end
            x[i], y[i] = px, py
            if not draws then batch:set(i + 1, px, py) end
        end
        local d0 = threadNs()
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        if draws then
            for i = 0, n - 1 do love.graphics.draw(image, x[i], y[i]) end
        else
            love.graphics.draw(batch)
        end
        love.graphics.present()
        draw = draw + threadNs() - d0
    end
    local cpu, wall = threadNs() - cpu0, love.timer.getTime() - wall0
    print(string.format((draws and "love-draws" or "love") .. " %d cpu_ms %.2f wall_ms %.2f draw_cpu_ms %.2f", n, cpu / frames / 1e6,
        wall / frames * 1e3, draw / frames / 1e6))
    return function() return 0 end
end
