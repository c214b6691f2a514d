<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CImagiaDlg</name>
    <message>
        <location filename="../CImagiaDlg.cpp" line="+32"/>
        <location filename="../ImagiaFamily.cpp" line="+29"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ImagiaFamily.cpp" line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ImagiaFamily.cpp" line="+2"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ImagiaFamily.cpp" line="+2"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ImagiaFamily.cpp" line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ImagiaFamily.cpp" line="+2"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+107"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>设备总数:%1</source>
        <translation>Device count: %1</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
</context>
<context>
    <name>CSetImagiaDlg</name>
    <message>
        <location filename="../CSetImagiaDlg.cpp" line="+65"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>MPEG4设备配置</source>
        <translation>MPEG4 device settings</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>旧数据</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新数据</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>验证信息</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>更改名称</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更改MAC</source>
        <translation>Change MAC</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>更改端口</source>
        <translation>Change port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更改IP</source>
        <translation>Change IP</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>新名字为空</source>
        <translation>The new name is empty</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>名字未更改</source>
        <translation>Name unchanged</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>新名字过长</source>
        <translation>The new name is too long</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>已设置新名称,摄像头开始重启，请稍等！</source>
        <translation>New name set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> MAC地址未更改</source>
        <translation> MAC address unchanged</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已设置新的MAC地址,摄像头开始重启，请稍等！</source>
        <translation>New MAC address set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>端口未更改</source>
        <translation>Port unchanged</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>新端口已设置,摄像头开始重启，请稍等！</source>
        <translation>New port set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>IP未更改</source>
        <translation>IP unchanged</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>已设置新IP，摄像头开始重启，请稍等！</source>
        <translation>New IP set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>已将设备恢复默认设置！</source>
        <translation>The device was reset to its defaults!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>请求过长，未发送！</source>
        <translation>The request is too long and was not sent!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请求发送失败！</source>
        <translation>The request could not be sent!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ImagiaReaddress</name>
    <message>
        <location filename="../ImagiaReaddress.cpp" line="+33"/>
        <source>请求发送失败</source>
        <translation>The request could not be sent</translation>
    </message>
</context>
<context>
    <name>ImagiaReceiver</name>
    <message>
        <location filename="../ImagiaThreadFailureBox.cpp" line="+14"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../ImagiaFamily.cpp" line="-12"/>
        <location filename="../ImagiaRegistration.cpp" line="+44"/>
        <source>MPEG4设备</source>
        <translation>MPEG4 devices</translation>
    </message>
</context>
</TS>
